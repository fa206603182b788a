// Record classes of the cross-check, the same shapes as the C++ test records (FixtureRecords.h).
// Compiled as the library Assembly-CSharp so that streams name the game's library.
using System;
using System.Collections.Generic;

public enum FxKind { None = 0, Gold = 1, Hint = 5, Unknown = 9999 }

[Serializable] public struct FxPair { public int x; public int y; }
[Serializable] public struct FxStrPair { public string x; public string y; }
[Serializable] public struct FxFloatPair { public float x; public float y; }

[Serializable] public class FxOwned { public int HeadFrameId; public long EndTime; }

[Serializable] public class FxRating {
    public bool CanAutoShow;
    public List<int> HaveShowDifficultyList;
    public long LastShowLoginTime;
}

[Serializable] public class FxPlayer {
    public bool NewPlayer;
    public string UserName;
    public int LoginType;
    public Dictionary<int, int> ItemMap;
    public long FristLoginTime;
    public FxRating EvaluationData;
    public float Volume;
    public double Ratio;
    public List<FxOwned> HeadFrameOwnList;
    public List<FxOwned> HeadOwnList;
    public FxKind Kind;
    public string DeviceId;
    public string Motto;
}

[Serializable] public class FxSettings {
    public bool Flag;
    public byte U8;
    public sbyte I8;
    public short I16;
    public ushort U16;
    public int I32;
    public uint U32;
    public long I64;
    public ulong U64;
    public float F32;
    public double F64;
    public DateTime When;
    public TimeSpan Span;
    public string Empty;
    public string Missing;
}

[Serializable] public class FxPiece {
    public int CurPieceDirection;
    public string Position;
    public int PieceState;
    public bool IsUpJoint;
    public bool IsLeftJoint;
    public bool IsDownJoint;
    public bool IsRightJoint;
    public List<string> LinkIdList;
    public int Xuanxiang;
    public bool BlockInTable;
    public int SuggestIndex;
}

[Serializable] public class FxBoard {
    public int LevelDifficultyType;
    public bool Rotate;
    public long TotalTime;
    public bool LockArea;
    public int PreSelctAreaIndex;
    public int LevelState;
    public Dictionary<string, FxPiece> PieceDataMap;
    public int progressCount;
    public string PreviewPiectureData;
    public int MaxComboCount;
}

[Serializable] public class FxPlatform { public string Version; public string DownloadLink; public bool Audit; }
[Serializable] public class FxConfig { public FxPlatform Android; public FxPlatform Ios; }

[Serializable] public class FxLevel {
    public int LevelId;
    public int LevelType;
    public int LevelDifficultyType;
    public bool Rotate;
    public long TotalTime;
    public long CompleteTime;
    public int GameMode;
}

[Serializable] public class FxTable {
    public int MainKey;
    public FxPair[] Rewards;
    public int[] Numbers;
    public string[] Names;
    public FxKind[] Kinds;
    public FxFloatPair[] Floats;
    public FxStrPair Label;
    public FxPair Origin;
    public List<FxKind> KindList;
    public List<double> Thresholds;
    public Dictionary<string, int> Counts;
    public Dictionary<FxKind, int> ByKind;
    public List<List<int>> Nested;
    public List<FxPair> Pairs;
    public Dictionary<string, string> Texts;
    public int[] NoArray;
    public Dictionary<int, int> EmptyMap;
}

// A graph: a list typed by a base class holding records of two derived classes, linked as a ring
// both ways, with further references into it.
[Serializable] public class FxSlot {
    public int Index;
    public int SlotType;
    public FxSlot NextSlot;
    public FxSlot PreSlot;
}
[Serializable] public class FxRewardSlot : FxSlot { public int RewardNum; }
[Serializable] public class FxEventSlot : FxSlot { public FxSlot LastData; public bool hadBack; }

[Serializable] public class FxRing {
    public int DiceCount;
    public List<FxSlot> MapSlotData;
    public FxSlot CurSlot;
    public FxSlot LastSlot;
    public int GuideStep;
}

// Null and empty in every place that holds a reference: a text, a record, the entries of a list and
// of a dictionary, and "" held twice (the runtime's one empty string, the second place a reference).
[Serializable] public class FxNulls {
    public string Text;
    public FxOwned Owned;
    public List<string> Names;
    public List<FxOwned> Owneds;
    public Dictionary<int, string> Combos;
    public string Again;
    public List<int> First;
    public List<int> Second;
}
