// The game's level records as another build may declare them, compiled once per form into a library
// named Assembly-CSharp of its own:
//   -define:ENUM_MEMBERS   LevelType, LevelDifficultyType and GameMode declared with their enum types
//                          (without it, as int, the form the game writes)
//   -define:OTHER_VERSION  the library versioned 1.2.3.4 instead of 0.0.0.0
// Field names, order and types otherwise follow the game's record declarations (persistence/records/LevelRecords.h).
using System;
using System.Collections.Generic;
using System.Reflection;

#if OTHER_VERSION
[assembly: AssemblyVersion("1.2.3.4")]
#else
[assembly: AssemblyVersion("0.0.0.0")]
#endif

#if ENUM_MEMBERS
public enum LevelType { Guide = 0, Discover = 1, Daily = 2, Collections = 3, Others = 4, MyPhoto = 5, Activity = 6,
                        CompAllLevelGamePlay = 7, UnKnow = 999 }
public enum LevelDifficultyType { Four = -2, UnKnow = -1, Six = 0, Eight = 1, Ten = 2, Fifteen = 3, Twenty = 4,
                                  TwentyFive = 5, Twelve = 6 }
public enum GameMode { Normal = 0, Round = 1, Unknow = 2 }
#endif

[Serializable] public class LevelGameSimpleData {
    public int LevelId;
#if ENUM_MEMBERS
    public LevelType LevelType;
    public LevelDifficultyType LevelDifficultyType;
#else
    public int LevelType;
    public int LevelDifficultyType;
#endif
    public bool Rotate;
    public long TotalTime;
    public long CompleteTime;
#if ENUM_MEMBERS
    public GameMode GameMode;
#else
    public int GameMode;
#endif
}

[Serializable] public class PieceGameDataForSerializable {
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

[Serializable] public class LevelGameSaveDataForSerializable {
#if ENUM_MEMBERS
    public LevelDifficultyType LevelDifficultyType;
#else
    public int LevelDifficultyType;
#endif
    public bool Rotate;
    public long TotalTime;
    public bool LockArea;
    public int PreSelctAreaIndex;
    public int LevelState;
#if ENUM_MEMBERS
    public LevelType LevelType;
#else
    public int LevelType;
#endif
    public bool UseItemPreview;
    public bool InPreview;
    public bool UseItemArea;
    public int OverProgress;
    public int FreeMagnetCount;
    public Dictionary<string, PieceGameDataForSerializable> PieceDataMap;
#if ENUM_MEMBERS
    public GameMode GameMode;
#else
    public int GameMode;
#endif
    public bool DefaultMagnet;
    public int progressCount;
    public bool HaveSendBorderComplete;
    public bool UsePreviewPicture;
    public bool InUsePreviewPicture;
    public string PreviewPiectureData;
    public int ActivityLevelType;
    public int MoveOutCount;
    public int LayoutIndex;
    public int XuanxiangCount;
    public bool StableArea;
    public int StableAreaIndex;
    public int TukuaiLevelType;
    public bool ShowActivityFirstInTip;
    public int OverPieceCount;
    public int TotalComoboCount;
    public int MaxComboCount;
    public int TempComboCount;
    public int ComboProgressAwardType;
}
