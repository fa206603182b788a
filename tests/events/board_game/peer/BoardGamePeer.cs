// Reference peer of the board-game save: writes the record with the runtime's own formatter and
// dumps any such file field by field.
//   BoardGamePeer.exe write <folder>      writes christmas.bin (the record of Record() below)
//   BoardGamePeer.exe dump <file>...      prints each file's object graph
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class BoardGamePeer {
    // The ring of tests/events/board_game/BoardGamePeerTest.cpp: types by place, amounts 10 x place.
    static readonly int[] Types = { 8, 2, 0, 2, 1, 9, 0, 2, 3, 6, 1, 0, 2, 10, 7, 1, 4, 6, 2, 0, 7, 1, 9, 2 };

    static ChristmasSaveData Record() {
        var r = new ChristmasSaveData {
            HaveShowNoticePop = true, LastShowOpenTime = 1765756800000L, DiceCount = 7, DiceShowCount = 5,
            AutoShowChristmasGiftTime = 1765843200000L, HaveShowEnd = false, CurMonoPolyMoney = 35, CurLevel = 2,
            GetPassRewardCount = 2, LastEventType = 4, RollIndex = 3, LastGameType = 2, MonopolyGetBigReward = 0,
            IsMaxLevel = false, UseDiceCount = 11, HaveDoubleCard = true, GuideStep = 4,
            LastWatchRvGetDiceDayStartTime = 1765929600000L, LastWatchRvGetDiceLastTime = 1765933200000L,
            WatchRvGetDiceCount = 2, CanWatchAdGetDice = true, EndCanShowIcon = true,
            LastAutoShowBuyDiceTime = 1765929600000L,
            MapSlotData = new List<MonopolyBaseSlotData>()
        };
        for (int i = 0; i < Types.Length; ++i) {
            MonopolyBaseSlotData slot;
            switch (Types[i]) {
                case 0: slot = new MonopolyBaseSlotData(); break;
                case 6: slot = new MonopolyEventSlotData { hadBack = i == 17 }; break;
                case 7: slot = new MonopolyGameSlotData { GameType = MonoPolyGameType.CutFruits, InGame = i == 14 }; break;
                case 8: slot = new MonopolyStartPosSlotData { RewardNum = 10 * i }; break;
                default: slot = new MonopolyNoramlRewardSlotData { RewardNum = 10 * i }; break;
            }
            if (i == 14) ((MonopolyGameSlotData)slot).GameType = MonoPolyGameType.FlipBoard;
            slot.Index = i;
            slot.SlotType = (MonopolySlotType)Types[i];
            r.MapSlotData.Add(slot);
        }
        for (int i = 0; i < Types.Length; ++i) {
            r.MapSlotData[i].NextSlot = r.MapSlotData[(i + 1) % Types.Length];
            r.MapSlotData[i].PreSlot = r.MapSlotData[(i + Types.Length - 1) % Types.Length];
        }
        ((MonopolyEventSlotData)r.MapSlotData[9]).LastData = r.MapSlotData[4];
        r.CurSlot = r.MapSlotData[14];
        r.LastSlot = r.MapSlotData[9];
        return r;
    }

    sealed class SameObject : IEqualityComparer<object> {
        public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
        public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
    }
    static Dictionary<object, int> seen = new Dictionary<object, int>(new SameObject());

    static string TypeName(Type t) {
        if (!t.IsGenericType) return t.Name;
        var args = new List<string>();
        foreach (Type a in t.GetGenericArguments()) args.Add(TypeName(a));
        return t.Name.Substring(0, t.Name.IndexOf('`')) + "<" + string.Join(",", args.ToArray()) + ">";
    }

    static void Dump(object o, StringBuilder sb, string indent) {
        if (o == null) { sb.Append("null"); return; }
        Type t = o.GetType();
        if (t.IsEnum) {
            sb.Append(t.Name).Append('.').Append(Convert.ToInt64(o).ToString(CultureInfo.InvariantCulture));
        } else if (t.IsPrimitive) {
            sb.Append(t.Name).Append(' ').Append(Convert.ToString(o, CultureInfo.InvariantCulture));
        } else if (o is IList) {
            var list = (IList)o;
            sb.Append(TypeName(t)).Append(" [").Append(list.Count).Append("] {\n");
            foreach (object e in list) {
                sb.Append(indent).Append("  ");
                Dump(e, sb, indent + "  ");
                sb.Append('\n');
            }
            sb.Append(indent).Append('}');
        } else {
            // An object met again is named by the order it was first met in.
            int first;
            if (seen.TryGetValue(o, out first)) {
                sb.Append("ref #").Append(first.ToString(CultureInfo.InvariantCulture));
                return;
            }
            seen[o] = seen.Count + 1;
            sb.Append(TypeName(t)).Append(" {\n");
            foreach (FieldInfo f in t.GetFields(BindingFlags.Public | BindingFlags.Instance)) {
                sb.Append(indent).Append("  ").Append(f.Name).Append(" = ");
                Dump(f.GetValue(o), sb, indent + "  ");
                sb.Append('\n');
            }
            sb.Append(indent).Append('}');
        }
    }

    static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "write") {
            Directory.CreateDirectory(args[1]);
            var stream = new MemoryStream();
            new BinaryFormatter().Serialize(stream, Record());
            File.WriteAllBytes(Path.Combine(args[1], "christmas.bin"), stream.ToArray());
            return 0;
        }
        if (args.Length >= 2 && args[0] == "dump") {
            var output = new StringBuilder();
            for (int i = 1; i < args.Length; ++i) {
                output.Append("== ").Append(Path.GetFileName(args[i])).Append('\n');
                try {
                    using (var stream = File.OpenRead(args[i])) {
                        object root = new BinaryFormatter().Deserialize(stream);
                        seen.Clear();
                        Dump(root, output, "");
                        output.Append('\n');
                    }
                } catch (Exception e) {
                    output.Append("ERROR ").Append(e.GetType().Name).Append(": ").Append(e.Message).Append('\n');
                }
            }
            Console.Out.Write(output.ToString());
            return 0;
        }
        Console.Error.WriteLine("usage: BoardGamePeer.exe write <folder> | dump <file>...");
        return 2;
    }
}
