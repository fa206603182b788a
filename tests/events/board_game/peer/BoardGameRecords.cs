// The board-game event's save record as the runtime declares it: built as Assembly-CSharp.dll for
// the reference peer (BoardGamePeer.cs).
using System;
using System.Collections.Generic;

[Serializable] public enum MonopolySlotType {
    None = 0, MonoPolyMoney = 1, Gold = 2, Gem = 3, Energy = 4, Prison = 5, Event = 6, Game = 7, StartPos = 8,
    Dice = 9, DoubleCard = 10
}
[Serializable] public enum MonoPolyGameType { CutFruits = 1, FlipBoard = 2, Max = 3 }

[Serializable] public class MonopolyBaseSlotData {
    public int Index;
    public MonopolySlotType SlotType;
    public MonopolyBaseSlotData NextSlot;
    public MonopolyBaseSlotData PreSlot;
}
[Serializable] public class MonopolyNoramlRewardSlotData : MonopolyBaseSlotData { public int RewardNum; }
[Serializable] public class MonopolyStartPosSlotData : MonopolyBaseSlotData { public int RewardNum; }
[Serializable] public class MonopolyEventSlotData : MonopolyBaseSlotData {
    public MonopolyBaseSlotData LastData;
    public bool hadBack;
}
[Serializable] public class MonopolyGameSlotData : MonopolyBaseSlotData {
    public MonoPolyGameType GameType;
    public bool InGame;
}

[Serializable] public class ChristmasSaveData {
    public bool HaveShowNoticePop;
    public long LastShowOpenTime;
    public int DiceCount;
    public int DiceShowCount;
    public long AutoShowChristmasGiftTime;
    public bool HaveShowEnd;
    public int CurMonoPolyMoney;
    public int CurLevel;
    public List<MonopolyBaseSlotData> MapSlotData;
    public MonopolyBaseSlotData CurSlot;
    public MonopolyBaseSlotData LastSlot;
    public int GetPassRewardCount;
    public int LastEventType;
    public int RollIndex;
    public int LastGameType;
    public int MonopolyGetBigReward;
    public bool IsMaxLevel;
    public int UseDiceCount;
    public bool HaveDoubleCard;
    public int GuideStep;
    public long LastWatchRvGetDiceDayStartTime;
    public long LastWatchRvGetDiceLastTime;
    public int WatchRvGetDiceCount;
    public bool CanWatchAdGetDice;
    public bool EndCanShowIcon;
    public long LastAutoShowBuyDiceTime;
    public List<string> PaidOrderIds;
    public int PaidPassLevels = -1;
}
