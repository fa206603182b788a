#!/usr/bin/env python3
"""Titles every day of the daily calendar in the three text tables.

A day's title key is the digit 2, the year's last two digits, the month and the day in two digits
each (2260407 for 7 April 2026). Counting days from 1 October 2025, the title of day i names place
i mod 12 under condition (i div 12) mod 12, in each table's own word order. Rows already there are
kept as they are; the missing days up to the end of --through (a year and month, default December
five years after today) are added in date order after the last day titled. tools/contentgen refuses to make a calendar month
that a table leaves untitled, and names this script.

    python3 tools/texts/daily_titles.py [--through 2031-12] [--check]
"""
import argparse
import datetime
import json
import pathlib
import sys

TABLES = pathlib.Path(__file__).resolve().parents[2] / "assets/Config/Localization"
FIRST = datetime.date(2025, 10, 1)

PLACES = {
    "English": ["Meadow", "Harbour", "Valley", "Shore", "Hills", "Garden", "Lake", "Forest", "Path", "Sky", "River", "View"],
    "ChineseSimplified": ["草地", "港湾", "山谷", "海岸", "山丘", "花园", "湖泊", "森林", "小路", "天空", "河流", "风景"],
    "Arabic": ["مرج", "ميناء", "وادٍ", "شاطئ", "تلال", "حديقة", "بحيرة", "غابة", "درب", "سماء", "نهر", "منظر"],
}
CONDITIONS = {
    "English": ["in the Morning", "at Sunset", "in Spring", "under the Sun", "in the Mist", "in Autumn", "at Dawn", "in the Evening", "in Summer", "after the Rain", "in Silence", "under the Stars"],
    "ChineseSimplified": ["清晨", "日落时", "春天", "阳光下", "薄雾中", "秋天", "黎明时", "傍晚", "夏天", "雨后", "静谧", "星空下"],
    "Arabic": ["في الصباح", "عند الغروب", "في الربيع", "تحت الشمس", "في الضباب", "في الخريف", "عند الفجر", "في المساء", "في الصيف", "بعد المطر", "في السكون", "تحت النجوم"],
}


def title(table, index):
    place = PLACES[table][index % 12]
    condition = CONDITIONS[table][(index // 12) % 12]
    if table == "ChineseSimplified":
        return condition + "的" + place
    return place + " " + condition


def key(day):
    return int("2%d%02d%02d" % (day.year % 100, day.month, day.day))


def days_through(year, month):
    day, index = FIRST, 0
    while (day.year, day.month) <= (year, month):
        yield index, day
        day += datetime.timedelta(days=1)
        index += 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    today = datetime.date.today()
    parser.add_argument("--through", default="%d-12" % (today.year + 5), help="last month titled, YYYY-MM")
    parser.add_argument("--check", action="store_true", help="only report missing titles")
    args = parser.parse_args()
    year, month = (int(part) for part in args.through.split("-"))
    missing_any = False
    for table in PLACES:
        path = TABLES / (table + ".txt")
        rows = json.loads(path.read_text(encoding="utf-8"))
        present = {row["Key"] for row in rows}
        added = [{"Key": key(day), "Content": title(table, index)}
                 for index, day in days_through(year, month) if key(day) not in present]
        if not added:
            continue
        missing_any = True
        if args.check:
            print("%s: %d days untitled, first %d" % (table, len(added), added[0]["Key"]))
            continue
        # After the last day already titled, the rest of the table as it stands.
        titled = {key(day) for _, day in days_through(year, month)}
        at = max((i for i, row in enumerate(rows) if row["Key"] in titled), default=len(rows) - 1) + 1
        rows[at:at] = added
        path.write_text(json.dumps(rows, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
        print("%s: %d titles added, through %d" % (table, len(added), added[-1]["Key"]))
    return 1 if args.check and missing_any else 0


if __name__ == "__main__":
    sys.exit(main())
