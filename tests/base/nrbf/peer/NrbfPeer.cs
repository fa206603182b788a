// Reference peer: writes the fixture streams with the runtime's own formatter, and dumps any stream
// it can load, field by field, so that the C++ test can compare what the runtime sees.
//   NrbfPeer.exe write <folder>
//   NrbfPeer.exe dump <file>...
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class NrbfPeer {
    static FxPlayer Player() {
        return new FxPlayer {
            NewPlayer = false, UserName = "Puzzler", LoginType = 2,
            ItemMap = new Dictionary<int, int> { { 0, 200 }, { 1, 3 }, { 2, 1 }, { 7, 1 } },
            FristLoginTime = 1767225600000L,
            EvaluationData = new FxRating { CanAutoShow = true, HaveShowDifficultyList = new List<int> { 0, 2, 5 },
                                            LastShowLoginTime = 1767300000000L },
            Volume = 0.75f, Ratio = 0.1,
            HeadFrameOwnList = new List<FxOwned> { new FxOwned { HeadFrameId = 1001, EndTime = -1 },
                                                   new FxOwned { HeadFrameId = 1002, EndTime = 1767400000000L } },
            HeadOwnList = new List<FxOwned> { new FxOwned { HeadFrameId = 7, EndTime = -1 } },
            Kind = FxKind.Hint, DeviceId = "dev-1767225600123", Motto = "Gr\u00fc\u00dfe, \u4e16\u754c \U0001F9E9"
        };
    }

    static FxPlayer FreshPlayer() {
        return new FxPlayer { NewPlayer = true, Volume = 1f, HeadOwnList = new List<FxOwned>(), DeviceId = "",
                              Motto = "fresh" };
    }

    static FxSettings Settings() {
        return new FxSettings {
            Flag = true, U8 = 250, I8 = -100, I16 = -30000, U16 = 60000, I32 = -2000000000, U32 = 4000000000u,
            I64 = -9000000000000000000L, U64 = 18000000000000000000UL, F32 = -1.5e-3f, F64 = 3.141592653589793,
            When = new DateTime(2026, 3, 5, 14, 7, 9, 250, DateTimeKind.Utc), Span = TimeSpan.FromMilliseconds(1500),
            Empty = "", Missing = null
        };
    }

    public static FxBoard Board(int pieces) {
        var board = new FxBoard { LevelDifficultyType = 3, Rotate = true, TotalTime = 1234, PreSelctAreaIndex = -1,
                                  LevelState = 1, progressCount = 7, PreviewPiectureData = "1.5_-2_0",
                                  MaxComboCount = 4, PieceDataMap = new Dictionary<string, FxPiece>() };
        var keys = new List<string>();
        var byKey = new Dictionary<string, int>();
        for (int i = 0; i < pieces; ++i) {
            string key = (i % 4).ToString(CultureInfo.InvariantCulture) + "_" + (i / 4).ToString(CultureInfo.InvariantCulture);
            keys.Add(key);
            byKey[key] = i;
        }
        keys.Sort(StringComparer.Ordinal);
        foreach (string key in keys) {
            int i = byKey[key];
            var piece = new FxPiece { CurPieceDirection = i % 4, Position = (10 + i) + ".5_" + (20 + i), PieceState = i % 3,
                                      IsUpJoint = i % 2 == 0, IsLeftJoint = i % 3 == 0, IsRightJoint = true,
                                      Xuanxiang = i, BlockInTable = i % 5 == 0, SuggestIndex = -i };
            if (i % 3 == 1) piece.LinkIdList = new List<string>();
            if (i % 3 == 2) {
                piece.LinkIdList = new List<string>();
                foreach (string suffix in new[] { "a", "b", "c", "d", "e" }) piece.LinkIdList.Add("L" + i + suffix);
            }
            board.PieceDataMap.Add(key, piece);
        }
        return board;
    }

    static FxConfig Config() {
        return new FxConfig {
            Android = new FxPlatform { Version = "1.2.3", DownloadLink = "https://example.invalid/app", Audit = false },
            Ios = new FxPlatform { Version = "1.2.4", DownloadLink = "https://example.invalid/ios", Audit = true }
        };
    }

    static FxTable Table() {
        return new FxTable {
            MainKey = 42,
            Rewards = new[] { new FxPair { x = 1, y = 2 }, new FxPair { x = 3, y = 4 } },
            Numbers = new[] { 5, -6, 7 },
            Names = new[] { "alpha", null, "beta" },
            Kinds = new[] { FxKind.Gold, FxKind.Hint },
            Floats = new[] { new FxFloatPair { x = 0.5f, y = -0.25f } },
            Label = new FxStrPair { x = "left", y = "right" },
            Origin = new FxPair { x = 9, y = -9 },
            KindList = new List<FxKind> { FxKind.Hint, FxKind.None, FxKind.Gold },
            Thresholds = new List<double> { 0.5, 1e-9, 12345.678 },
            Counts = new Dictionary<string, int> { { "a1", 1 }, { "b2", 2 } },
            ByKind = new Dictionary<FxKind, int> { { FxKind.Gold, 10 }, { FxKind.Hint, 20 } },
            Nested = new List<List<int>> { new List<int> { 1 }, new List<int>(), new List<int> { 2, 3 } },
            Pairs = new List<FxPair> { new FxPair { x = 7, y = 8 } },
            Texts = new Dictionary<string, string> { { "k1", "v1" }, { "k2", null } },
            NoArray = null,
            EmptyMap = new Dictionary<int, int>()
        };
    }

    static FxNulls NullsEmpty() {
        return new FxNulls { Text = "", Owned = new FxOwned(), Names = new List<string>(), Owneds = new List<FxOwned>(),
                             Combos = new Dictionary<int, string>(), Again = "", First = new List<int>(),
                             Second = new List<int>() };
    }

    static FxNulls NullsEntries() {
        return new FxNulls {
            Text = "t", Owned = new FxOwned { HeadFrameId = 1, EndTime = 2 },
            Names = new List<string> { "a", null, "" },
            Owneds = new List<FxOwned> { null, new FxOwned(), new FxOwned { HeadFrameId = 3, EndTime = 4 } },
            Combos = new Dictionary<int, string> { { 1, null }, { 2, "" }, { 3, "5/7" } },
            Again = "", First = new List<int> { 1 }, Second = null
        };
    }

    static List<FxLevel> Levels() {
        var list = new List<FxLevel>();
        for (int i = 0; i < 5; ++i)
            list.Add(new FxLevel { LevelId = 100 + i, LevelType = i % 3, LevelDifficultyType = i - 2, Rotate = i % 2 == 1,
                                   TotalTime = 60 * i, CompleteTime = 1767225600L + i, GameMode = i % 2 });
        return list;
    }

    // The ring of FixtureRecords.h's MakeRing: slot i is a plain, reward or event slot by i % 3.
    public static FxRing Ring(int count) {
        var ring = new FxRing { DiceCount = 3, MapSlotData = new List<FxSlot>(), GuideStep = 2 };
        for (int i = 0; i < count; ++i) {
            FxSlot slot;
            if (i % 3 == 1) slot = new FxRewardSlot { RewardNum = 10 * i };
            else if (i % 3 == 2) slot = new FxEventSlot { hadBack = i % 2 == 0 };
            else slot = new FxSlot();
            slot.Index = i;
            slot.SlotType = i % 3;
            ring.MapSlotData.Add(slot);
        }
        for (int i = 0; i < count; ++i) {
            ring.MapSlotData[i].NextSlot = ring.MapSlotData[(i + 1) % count];
            ring.MapSlotData[i].PreSlot = ring.MapSlotData[(i + count - 1) % count];
        }
        ((FxEventSlot)ring.MapSlotData[2]).LastData = ring.MapSlotData[1];
        ring.CurSlot = ring.MapSlotData[4];
        ring.LastSlot = ring.MapSlotData[1];
        return ring;
    }

    static void Write(string folder, string name, object root) {
        var stream = new MemoryStream();
        new BinaryFormatter().Serialize(stream, root);
        File.WriteAllBytes(Path.Combine(folder, name + ".bin"), stream.ToArray());
    }

    static string TypeName(Type t) {
        if (!t.IsGenericType) return t.Name;
        var args = new List<string>();
        foreach (Type a in t.GetGenericArguments()) args.Add(TypeName(a));
        return t.Name.Substring(0, t.Name.IndexOf('`')) + "<" + string.Join(",", args.ToArray()) + ">";
    }

    sealed class SameObject : IEqualityComparer<object> {
        public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
        public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
    }
    static Dictionary<object, int> seen = new Dictionary<object, int>(new SameObject());

    static void Dump(object o, StringBuilder sb, string indent) {
        if (o == null) { sb.Append("null"); return; }
        Type t = o.GetType();
        if (o is string) {
            sb.Append('"');
            foreach (char c in (string)o) {
                if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') sb.Append("\\u").Append(((int)c).ToString("x4"));
                else sb.Append(c);
            }
            sb.Append('"');
        } else if (t.IsEnum) {
            sb.Append(t.Name).Append('.').Append(Convert.ToInt64(o).ToString(CultureInfo.InvariantCulture));
        } else if (o is float) {
            sb.Append("float ").Append(((float)o).ToString("R", CultureInfo.InvariantCulture));
        } else if (o is double) {
            sb.Append("double ").Append(((double)o).ToString("R", CultureInfo.InvariantCulture));
        } else if (o is DateTime) {
            sb.Append("DateTime ").Append(((DateTime)o).ToBinary().ToString(CultureInfo.InvariantCulture));
        } else if (o is TimeSpan) {
            sb.Append("TimeSpan ").Append(((TimeSpan)o).Ticks.ToString(CultureInfo.InvariantCulture));
        } else if (t.IsPrimitive) {
            sb.Append(t.Name).Append(' ').Append(Convert.ToString(o, CultureInfo.InvariantCulture));
        } else if (o is IDictionary) {
            sb.Append(TypeName(t)).Append(" {\n");
            foreach (DictionaryEntry e in (IDictionary)o) {
                sb.Append(indent).Append("  ");
                Dump(e.Key, sb, indent + "  ");
                sb.Append(" => ");
                Dump(e.Value, sb, indent + "  ");
                sb.Append('\n');
            }
            sb.Append(indent).Append('}');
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
            if (!t.IsValueType && seen.TryGetValue(o, out first)) {
                sb.Append("ref #").Append(first.ToString(CultureInfo.InvariantCulture));
                return;
            }
            if (!t.IsValueType) seen[o] = seen.Count + 1;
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
            Write(args[1], "player", Player());
            Write(args[1], "player_fresh", FreshPlayer());
            Write(args[1], "settings", Settings());
            Write(args[1], "board", Board(12));
            Write(args[1], "config", Config());
            Write(args[1], "table", Table());
            Write(args[1], "levels", Levels());
            Write(args[1], "ints", new List<int> { 3, 1, 4, 1, 5, 9, 2, 6, 5 });
            Write(args[1], "difficulties", new Dictionary<int, List<int>> { { 1, new List<int> { 0, 1 } },
                                                                            { 2, new List<int>() },
                                                                            { 5, new List<int> { 3 } } });
            Write(args[1], "ring", Ring(6));
            Write(args[1], "combos", new Dictionary<int, string> { { 10, "3/5" }, { 11, "0/2" }, { 12, "7/7" } });
            Write(args[1], "nulls_null", new FxNulls());
            Write(args[1], "nulls_empty", NullsEmpty());
            Write(args[1], "nulls_entries", NullsEntries());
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
        Console.Error.WriteLine("usage: NrbfPeer.exe write <folder> | dump <file>...");
        return 2;
    }
}
