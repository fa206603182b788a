// Reference peer for the game's level records: writes them with the runtime's own formatter from
// whichever build of the records (GameRecords.cs) it is given, so one driver serves every form.
//   GamePeer.exe write <Assembly-CSharp.dll> <folder>
// writes levels.bin (a List<LevelGameSimpleData>) and board.bin (a LevelGameSaveDataForSerializable).
// Values are set by field name; an integer lands in an enum-typed field as that enum's value.
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

static class GamePeer {
    static Assembly records;

    static object Make(string className, params object[] fields) {
        Type type = records.GetType(className, true);
        object o = Activator.CreateInstance(type);
        for (int i = 0; i < fields.Length; i += 2) {
            FieldInfo f = type.GetField((string)fields[i]);
            if (f == null) throw new ArgumentException(className + " has no field " + fields[i]);
            object value = fields[i + 1];
            if (f.FieldType.IsEnum) value = Enum.ToObject(f.FieldType, value);
            f.SetValue(o, value);
        }
        return o;
    }

    static object Level(int id, int type, int difficulty, bool rotate, long total, long complete, int mode) {
        return Make("LevelGameSimpleData", "LevelId", id, "LevelType", type, "LevelDifficultyType", difficulty,
                    "Rotate", rotate, "TotalTime", total, "CompleteTime", complete, "GameMode", mode);
    }

    static IList Levels() {
        Type element = records.GetType("LevelGameSimpleData", true);
        var list = (IList)Activator.CreateInstance(typeof(List<>).MakeGenericType(element));
        list.Add(Level(101, 2, -1, false, 0L, 0L, 0));
        list.Add(Level(102, 999, -2, true, 3600L, 1767225600L, 1));
        list.Add(Level(103, 5, 6, false, 59L, 1767300000L, 2));
        list.Add(Level(104, 3, 3, true, 1234567L, 1767400000L, 1));
        // Values no enumerator names are kept as numbers.
        list.Add(Level(105, 42, 7, false, 1L, 2L, -5));
        return list;
    }

    static object Piece(int direction, string position, int state, bool up, bool left, bool down, bool right,
                        List<string> links, int xuanxiang, bool block, int suggest) {
        return Make("PieceGameDataForSerializable", "CurPieceDirection", direction, "Position", position,
                    "PieceState", state, "IsUpJoint", up, "IsLeftJoint", left, "IsDownJoint", down,
                    "IsRightJoint", right, "LinkIdList", links, "Xuanxiang", xuanxiang, "BlockInTable", block,
                    "SuggestIndex", suggest);
    }

    static object Board() {
        Type piece = records.GetType("PieceGameDataForSerializable", true);
        var pieces = (IDictionary)Activator.CreateInstance(
            typeof(Dictionary<,>).MakeGenericType(typeof(string), piece));
        pieces.Add("0_0", Piece(1, "0.5_1", 2, true, false, true, false, new List<string> { "1_0", "0_1" }, 0, false, 3));
        pieces.Add("1_0", Piece(0, "10_-3.25", 5, true, true, true, true, null, 7, true, -1));
        pieces.Add("0_1", Piece(3, "-4_8", 4, false, false, false, false, new List<string>(), 1, false, 0));
        return Make("LevelGameSaveDataForSerializable",
                    "LevelDifficultyType", 4, "Rotate", true, "TotalTime", 98765L, "LockArea", true,
                    "PreSelctAreaIndex", -1, "LevelState", 2, "LevelType", 6, "UseItemPreview", true,
                    "InPreview", false, "UseItemArea", true, "OverProgress", 55, "FreeMagnetCount", 3,
                    "PieceDataMap", pieces, "GameMode", 1, "DefaultMagnet", true, "progressCount", 17,
                    "HaveSendBorderComplete", true, "UsePreviewPicture", false, "InUsePreviewPicture", false,
                    "PreviewPiectureData", "1.5_-2_0.25", "ActivityLevelType", 21, "MoveOutCount", 4,
                    "LayoutIndex", 2, "XuanxiangCount", 9, "StableArea", true, "StableAreaIndex", 5,
                    "TukuaiLevelType", 1, "ShowActivityFirstInTip", true, "OverPieceCount", 40,
                    "TotalComoboCount", 12, "MaxComboCount", 6, "TempComboCount", 2, "ComboProgressAwardType", 3);
    }

    static void Write(string folder, string name, object root) {
        var stream = new MemoryStream();
        new BinaryFormatter().Serialize(stream, root);
        File.WriteAllBytes(Path.Combine(folder, name + ".bin"), stream.ToArray());
    }

    static int Main(string[] args) {
        if (args.Length == 3 && args[0] == "write") {
            records = Assembly.LoadFrom(args[1]);
            Directory.CreateDirectory(args[2]);
            Write(args[2], "levels", Levels());
            Write(args[2], "board", Board());
            return 0;
        }
        Console.Error.WriteLine("usage: GamePeer.exe write <Assembly-CSharp.dll> <folder>");
        return 2;
    }
}
