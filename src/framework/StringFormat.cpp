/*
 * Turns typed arguments into text and fills them into composite formats. AppendFormat scans the
 * pattern, splits each placeholder into index, alignment and format, and has AppendFormatted write
 * the value. That function chooses between the D, F and N formats, a digit pattern and the default
 * text. Malformed input raises no error: a bad placeholder is copied literally, and a format that
 * is not recognised falls back to the default text.
 */
#include "framework/StringFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tessavel {

namespace {

void AppendInt(std::string& out, int64_t v) {
    // A 64-bit value needs at most 20 characters with its sign, so the conversion cannot run out
    // of room and its error code is not checked.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void AppendUInt(std::string& out, uint64_t v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

bool IsNumber(const FormatArg& a) {
    return a.kind == FormatArg::Kind::Int || a.kind == FormatArg::Kind::UInt || a.kind == FormatArg::Kind::Float ||
           a.kind == FormatArg::Kind::Double;
}

double AsDouble(const FormatArg& a) {
    switch (a.kind) {
        case FormatArg::Kind::Int: return static_cast<double>(a.i);
        case FormatArg::Kind::UInt: return static_cast<double>(a.u);
        // Float and Double both keep their value in d. Callers let just numeric kinds through, so
        // Text and Bool do not get here.
        default: return a.d;
    }
}

void AppendDefault(std::string& out, const FormatArg& a) {
    switch (a.kind) {
        case FormatArg::Kind::Int: AppendInt(out, a.i); break;
        case FormatArg::Kind::UInt: AppendUInt(out, a.u); break;
        case FormatArg::Kind::Float: out += FloatText(a.d, true); break;
        case FormatArg::Kind::Double: out += FloatText(a.d, false); break;
        case FormatArg::Kind::Bool: out += a.i ? "True" : "False"; break;
        case FormatArg::Kind::Text: out.append(a.text); break;
    }
}

// Digits of |v| rounded half away from zero to `decimals` places: integer part and fraction.
void FixedDigits(double v, int decimals, std::string& intPart, std::string& fracPart) {
    // Scales, rounds and then cuts the digit string. For v = 1.25 and one decimal: 12.5 + 0.5
    // gives 13, cut into "1" and "3". The sign is dropped here and is the caller's job.
    double scale = std::pow(10.0, decimals);
    double r = std::floor(std::fabs(v) * scale + 0.5);
    // A finite double has at most 309 digits before the point, so it fits.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.0f", r);
    std::string all = buf;
    // Pads so that at least one integer digit remains: 0.05 with two decimals gives "5", padded to
    // "005" and cut into "0" and "05".
    if (static_cast<int>(all.size()) <= decimals) all.insert(0, static_cast<size_t>(decimals) - all.size() + 1, '0');
    intPart = all.substr(0, all.size() - static_cast<size_t>(decimals));
    fracPart = all.substr(all.size() - static_cast<size_t>(decimals));
}

bool IsNegativeNumber(const FormatArg& a) {
    switch (a.kind) {
        case FormatArg::Kind::Int: return a.i < 0;
        case FormatArg::Kind::Float:
        case FormatArg::Kind::Double: return a.d < 0;
        default: return false;
    }
}

void AppendStandard(std::string& out, const FormatArg& a, char spec, int count) {
    bool negative = IsNegativeNumber(a);
    std::string ip, fp;
    switch (spec) {
        case 'D':
        case 'd': {
            // D is for integers; a Float or Double gets its default text.
            if (a.kind != FormatArg::Kind::Int && a.kind != FormatArg::Kind::UInt) return AppendDefault(out, a);
            std::string digits;
            // Negating in unsigned arithmetic gives the right magnitude even for the smallest
            // int64_t, where -a.i would overflow.
            if (a.kind == FormatArg::Kind::Int) AppendUInt(digits, a.i < 0 ? 0 - static_cast<uint64_t>(a.i) : static_cast<uint64_t>(a.i));
            else AppendUInt(digits, a.u);
            if (negative) out += '-';
            // The sign does not count towards the width: -5 with D3 gives "-005".
            if (static_cast<int>(digits.size()) < count) out.append(static_cast<size_t>(count) - digits.size(), '0');
            out += digits;
            return;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            if (count < 0) count = 2;
            FixedDigits(AsDouble(a), count, ip, fp);
            // A value that rounds to zero loses its minus sign: -0.001 with F2 gives "0.00".
            bool zero = ip.find_first_not_of('0') == std::string::npos && fp.find_first_not_of('0') == std::string::npos;
            if (negative && !zero) out += '-';
            if (spec == 'N' || spec == 'n') {
                std::string grouped;
                for (size_t i = 0; i < ip.size(); ++i) {
                    // A comma goes wherever the number of digits still to come is a multiple of
                    // three: "1234567" gets one at i = 1 and i = 4, giving "1,234,567".
                    if (i > 0 && (ip.size() - i) % 3 == 0) grouped += ',';
                    grouped += ip[i];
                }
                ip = grouped;
            }
            out += ip;
            if (count > 0) out += '.', out += fp;
            return;
        }
        default: AppendDefault(out, a);
    }
}

// A pattern such as "00", "000", "0.00", "#.##": minimum integer digits, min and max decimals.
void AppendPattern(std::string& out, const FormatArg& a, std::string_view pattern) {
    auto dot = pattern.find('.');
    std::string_view intPat = pattern.substr(0, dot);
    std::string_view fracPat = dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
    int minInt = 0;
    for (char c : intPat) minInt += c == '0';
    int minFrac = 0, maxFrac = 0;
    for (char c : fracPat) {
        if (c == '0') ++minFrac, ++maxFrac;
        else if (c == '#') ++maxFrac;
    }
    std::string ip, fp;
    // Integers without decimals skip the detour through double, which is exact only up to 2^53.
    if (a.kind == FormatArg::Kind::UInt && maxFrac == 0) AppendUInt(ip, a.u);
    else if (a.kind == FormatArg::Kind::Int && maxFrac == 0) AppendUInt(ip, a.i < 0 ? 0 - static_cast<uint64_t>(a.i) : static_cast<uint64_t>(a.i));
    else FixedDigits(AsDouble(a), maxFrac, ip, fp);
    while (static_cast<int>(fp.size()) > minFrac && !fp.empty() && fp.back() == '0') fp.pop_back();
    // Leading zeros are stripped first so that the pattern alone decides how many appear: 0.5
    // gives "0.50" with "0.00" but ".5" with "#.##".
    size_t firstNonZero = ip.find_first_not_of('0');
    ip = firstNonZero == std::string::npos ? std::string() : ip.substr(firstNonZero);
    if (static_cast<int>(ip.size()) < minInt) ip.insert(0, static_cast<size_t>(minInt) - ip.size(), '0');
    bool zero = ip.find_first_not_of('0') == std::string::npos && fp.find_first_not_of('0') == std::string::npos;
    if (IsNegativeNumber(a) && !zero) out += '-';
    out += ip;
    if (!fp.empty()) out += '.', out += fp;
}

}  // namespace

std::string FloatText(double value, bool isFloat) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // The narrowing matters: 0.1f widened to double would otherwise print as 0.10000000149011612
    // instead of 0.1.
    auto r = isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value))
                     : std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

void AppendFormatted(std::string& out, const FormatArg& arg, std::string_view format) {
    // Text and Bool ignore the format.
    if (format.empty() || !IsNumber(arg)) return AppendDefault(out, arg);
    char spec = format[0];
    if (std::string_view("DdFfNn").find(spec) != std::string_view::npos) {
        // -1 means that no count was given: F and N then use two decimals, while D uses no
        // padding.
        int count = -1;
        if (format.size() > 1) {
            count = 0;
            auto r = std::from_chars(format.data() + 1, format.data() + format.size(), count);
            // The count must be a number up to the end of the format and at most 99, so "F2x"
            // gives the default text.
            if (r.ec != std::errc() || r.ptr != format.data() + format.size() || count > 99) return AppendDefault(out, arg);
        }
        if ((spec == 'D' || spec == 'd') && count < 0) count = 0;
        return AppendStandard(out, arg, spec, count);
    }
    if (format.find_first_not_of("0#.,") == std::string_view::npos) return AppendPattern(out, arg, format);
    AppendDefault(out, arg);
}

// Copies literal characters one by one and handles a placeholder whenever a single "{" opens one.
// Doubled braces are tested first, otherwise "{{0}}" would be read as a placeholder.
void AppendFormat(std::string& out, std::string_view format, const FormatArg* args, size_t count) {
    constexpr int kWidthLimit = 1000000;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{', i += 2;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}', i += 2;
            continue;
        }
        if (c != '{') {
            out += c, ++i;
            continue;
        }
        size_t close = format.find('}', i);
        // Without a closing brace the rest is literal, and the scan ends.
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            return;
        }
        std::string_view body = format.substr(i + 1, close - i - 1);
        std::string_view spec;
        // The format is cut off before the comma is searched for, so a comma inside the format is
        // not taken for an alignment.
        if (auto colon = body.find(':'); colon != std::string_view::npos) {
            spec = body.substr(colon + 1);
            body = body.substr(0, colon);
        }
        int align = 0;
        bool wide = false;
        if (auto comma = body.find(','); comma != std::string_view::npos) {
            std::string_view a = body.substr(comma + 1);
            while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
            // Patterns come from text tables: a width beyond the platform formatter's limit is a
            // malformed item, not a request for gigabytes of padding.
            auto w = std::from_chars(a.data(), a.data() + a.size(), align);
            // On overflow from_chars leaves align at 0, so the error code is tested besides the
            // range. The range also keeps the later negation of align from overflowing.
            wide = w.ec == std::errc::result_out_of_range || align <= -kWidthLimit || align >= kWidthLimit;
            body = body.substr(0, comma);
        }
        size_t index = 0;
        auto r = std::from_chars(body.data(), body.data() + body.size(), index);
        // The index must fill the whole body and have an argument; "{x}", or "{2}" with two
        // arguments, is copied with its braces.
        if (r.ec != std::errc() || r.ptr != body.data() + body.size() || index >= count || wide) {
            out.append(format.substr(i, close - i + 1));
            i = close + 1;
            continue;
        }
        // Built apart because padding depends on the finished length. A positive width pads on the
        // left, a negative one on the right: 42 gives "   42" for "{0,5}" and "42   " for
        // "{0,-5}".
        std::string piece;
        AppendFormatted(piece, args[index], spec);
        size_t width = static_cast<size_t>(align < 0 ? -align : align);
        if (piece.size() < width && align > 0) out.append(width - piece.size(), ' ');
        out += piece;
        if (piece.size() < width && align < 0) out.append(width - piece.size(), ' ');
        i = close + 1;
    }
}

}  // namespace tessavel
