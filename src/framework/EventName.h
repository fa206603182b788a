/*
 * Supplies the compile-time string keys that callers hand to the event bus when they register,
 * fire or post. The bus interface takes the event name as plain text, so two names are the same
 * event exactly when their characters match, and the struct a constant sits in plays no part in
 * that. Both structs here therefore share one key space and must not repeat each other's values.
 * Each struct first declares its constants and then gathers them, in declaration order, into a
 * constexpr array that code can walk or check at compile time. Nothing here holds mutable state,
 * and what data an event carries is not recorded beside its name.
 */
#pragma once
// Every event name on the bus. Each constant's value is its own name, so a name read from data
// or a log matches the constant that posts it.
#include <array>
#include <string_view>

namespace tessavel {

// Serves purely as a scope: it has no instance members, so nobody needs to create one. Static
// constexpr members are implicitly inline, which lets every source file include this header
// without duplicate definitions at link time. They are also constant-initialised, so a global
// object's constructor can already use a name before main starts. Two members cannot share an
// identifier, and since each text repeats its identifier, no text occurs twice in this struct
// either.
struct EventName {
    // The view points at a string literal, which lives for the whole program, so holding it in a
    // queue or a map key never leaves it dangling. Its length is measured at compile time and
    // leaves out the terminating null: 14 for this one. The null still follows the characters in
    // memory, so data() on one of these constants works as a C string, which is not true of string
    // views in general.
    static constexpr std::string_view ChangeLanguage = "ChangeLanguage";
    static constexpr std::string_view CheckShowLevelBtnChangeAnim = "CheckShowLevelBtnChangeAnim";
    // Same letters and same length, 31, as StateToNormalLevelBtnChangeAnim, with Normal and State
    // swapped. A length check or an order-blind hash cannot tell the two apart; comparing the
    // characters does, at the first one (N against S). The two directions are separate events, so
    // code that follows the button both ways registers under both names.
    static constexpr std::string_view NormalToStateLevelBtnChangeAnim = "NormalToStateLevelBtnChangeAnim";
    // The three ActivityStateChange names are unrelated keys to the bus. A handler that should
    // hear about WaBao, NewMerge and Christmas alike has to be registered three times and
    // unregistered three times, because the shared ending does not group them.
    static constexpr std::string_view WaBaoActivityStateChange = "WaBaoActivityStateChange";
    static constexpr std::string_view NewMergeActivityStateChange = "NewMergeActivityStateChange";
    static constexpr std::string_view ChristmasActivityStateChange = "ChristmasActivityStateChange";
    static constexpr std::string_view SetMainBtnLevelTouchEnable = "SetMainBtnLevelTouchEnable";
    static constexpr std::string_view StateToNormalLevelBtnChangeAnim = "StateToNormalLevelBtnChangeAnim";
    static constexpr std::string_view ShowMainLevelBubbleAnim = "ShowMainLevelBubbleAnim";
    static constexpr std::string_view RefreshCompStage = "RefreshCompStage";
    static constexpr std::string_view ShowHelpGameEntranceChat = "ShowHelpGameEntranceChat";
    static constexpr std::string_view RefreshDecorationProgress = "RefreshDecorationProgress";
    static constexpr std::string_view HelpGameChangeBgSuccess = "HelpGameChangeBgSuccess";
    static constexpr std::string_view BackToHome = "BackToHome";
    static constexpr std::string_view ResetPrePopType = "ResetPrePopType";
    static constexpr std::string_view UpdateHelpGameVisibleState = "UpdateHelpGameVisibleState";
    static constexpr std::string_view StopWaitShowLevelBtnAnim = "StopWaitShowLevelBtnAnim";
    // One of seven names built as Fire, a target, then SmallBigAnim; the others are for WaBaoBtn,
    // ChristmasBtn, CoinEffect, DailyTaskStar, NewMergeBtn and RankBtn. Code that assembles such a
    // name at run time must keep the assembled string alive for as long as a view of it is in use,
    // since that view does not point at a literal as this constant does. A target outside the
    // seven yields a name that is not in All.
    static constexpr std::string_view FireHelpBtnSmallBigAnim = "FireHelpBtnSmallBigAnim";
    // Ten characters, like BackToHome, and equal to it up to index 5, so the keys part only in the
    // last four letters. Swapping one constant for the other still compiles and reaches a
    // different set of handlers.
    static constexpr std::string_view BackToMain = "BackToMain";
    static constexpr std::string_view CheckLevelPromotionFunctionBtn = "CheckLevelPromotionFunctionBtn";
    static constexpr std::string_view RefreshLoopActivity = "RefreshLoopActivity";
    static constexpr std::string_view AdBannerHeightUpdate = "AdBannerHeightUpdate";
    static constexpr std::string_view HelpGameAutoShowMap = "HelpGameAutoShowMap";
    static constexpr std::string_view TryHelpCurrentScene = "TryHelpCurrentScene";
    static constexpr std::string_view ExitHelpMode = "ExitHelpMode";
    static constexpr std::string_view ResetHelpSceneTalkParent = "ResetHelpSceneTalkParent";
    // The text has Stroy where the next constant has Story, and the constant and its literal agree
    // on that. Searching the sources or logs for StoryScrollMap finds
    // UpdateStoryScrollMapAlertVisibleState and StoryScrollMap_ClickCloseBtn but not this event,
    // so search for ScrollMap when tracing them together.
    static constexpr std::string_view NotifyCloseStroyScrollMapAlert = "NotifyCloseStroyScrollMapAlert";
    static constexpr std::string_view UpdateStoryScrollMapAlertVisibleState = "UpdateStoryScrollMapAlertVisibleState";
    // Has no Success or Failed counterpart in the table, unlike the ImageDownload names further
    // down. The name by itself therefore does not tell a handler how the download ended.
    static constexpr std::string_view HelpGameScrollMapImageDownloadOver = "HelpGameScrollMapImageDownloadOver";
    static constexpr std::string_view UpdateClickFit = "UpdateClickFit";
    static constexpr std::string_view UpdateLockTouchState = "UpdateLockTouchState";
    static constexpr std::string_view ShowTouchMask = "ShowTouchMask";
    static constexpr std::string_view ShowTouchZoomTouchMask = "ShowTouchZoomTouchMask";
    static constexpr std::string_view ResetTouchArea = "ResetTouchArea";
    static constexpr std::string_view ScaleToMinGameContent = "ScaleToMinGameContent";
    // One of three texture keys that read alike: TextureLoadSuccess (18 characters),
    // TextureDownloadSuccess (22) and TextureSaveDownloadSuccess (26). They do not stand in for
    // one another, and only the two Download names have a Failed twin, so code waiting on this one
    // cannot learn of a failure by listening for a matching TextureLoadFailed.
    static constexpr std::string_view TextureLoadSuccess = "TextureLoadSuccess";
    static constexpr std::string_view WaitEnterGame = "WaitEnterGame";
    static constexpr std::string_view UpdateUserInfo = "UpdateUserInfo";
    static constexpr std::string_view UpdateHeadFrameList = "UpdateHeadFrameList";
    static constexpr std::string_view UpdateNewHeadOrFrame = "UpdateNewHeadOrFrame";
    // The guide names with Step2 extend a base name: ShowNewHeadGuide has 16 characters and this
    // one 21. No Step1 key exists, so a loop that appends a step number to the base would produce
    // a first name that is not in the table.
    static constexpr std::string_view ShowNewHeadGuideStep2 = "ShowNewHeadGuideStep2";
    static constexpr std::string_view GuideSyncData = "GuideSyncData";
    static constexpr std::string_view UpdateAccountState = "UpdateAccountState";
    static constexpr std::string_view ReEnterMainPanel = "ReEnterMainPanel";
    static constexpr std::string_view ExitHelpGameUIPanel = "ExitHelpGameUIPanel";
    static constexpr std::string_view ChangeBgCard = "ChangeBgCard";
    static constexpr std::string_view CheckWin = "CheckWin";
    static constexpr std::string_view UpdateBgCardVisible = "UpdateBgCardVisible";
    static constexpr std::string_view CanEventEscCallback = "CanEventEscCallback";
    static constexpr std::string_view PlayAreaCompleteAllScreenFlash = "PlayAreaCompleteAllScreenFlash";
    static constexpr std::string_view CheckAutoHint = "CheckAutoHint";
    static constexpr std::string_view LoadingOver = "LoadingOver";
    static constexpr std::string_view IntADLoadSuccess = "IntADLoadSuccess";
    static constexpr std::string_view UpdateScaleButtonVisible = "UpdateScaleButtonVisible";
    // These 16 characters are also the start of AutoComplateGameArea, which has 20. Compare whole
    // names, because a starts-with test for this event would accept the area event too. The text
    // is spelled Complate, so a search for Complete does not find either of them.
    static constexpr std::string_view AutoComplateGame = "AutoComplateGame";
    static constexpr std::string_view AutoComplateGameArea = "AutoComplateGameArea";
    // This key and ResetBomboCount contain Bombo, while the keys just after them contain Combo. A
    // filter on Combo, for instance when tracing the bus, leaves these two out.
    static constexpr std::string_view RefreshBomboCount = "RefreshBomboCount";
    static constexpr std::string_view ResetBomboCount = "ResetBomboCount";
    // No build switch surrounds the debug names, so this one, ShowDebugCombo, DebugMonopolyEvent,
    // DebugMonopolyGame and UpdateDebugBtnVisiblae exist in every build and appear in All. Code
    // that wants them inactive in some build has to arrange that where it posts or registers them.
    static constexpr std::string_view ComboDebugValue = "ComboDebugValue";
    static constexpr std::string_view ShowDebugCombo = "ShowDebugCombo";
    static constexpr std::string_view UpdateComboShowPosition = "UpdateComboShowPosition";
    static constexpr std::string_view CheckComboFitShow = "CheckComboFitShow";
    static constexpr std::string_view WillExitGame = "WillExitGame";
    // A prefix of two other keys: this has 23 characters, SingleHandGuidePositionAlwaysTouch 34
    // and SingleHandGuidePositionDonotSwallow 35. The bus knows no parent and child events, so
    // posting either longer name does not reach handlers registered here, and a handler meant for
    // the three variants needs three registrations.
    static constexpr std::string_view SingleHandGuidePosition = "SingleHandGuidePosition";
    // The table stores the name alone, and the data argument of FireEvent and PostEvent defaults
    // to a value-initialised EventObject. A call that leaves out the id therefore still compiles,
    // so the code that posts and the code that handles must agree on the payload themselves, and a
    // change to one side has to be followed on the other.
    static constexpr std::string_view CompShowCompleteLevelWithId = "CompShowCompleteLevelWithId";
    // Think about the payload before posting a count event with keepSingle, since a newer post
    // replaces the pending one of the same name. If three posts of plus one are made before the
    // next step, one entry remains and a handler that adds increments gains 1 rather than 3.
    // Sending the current total, or having the handler read it afresh, gives the right result
    // however many posts were merged.
    static constexpr std::string_view UpdateItemCount = "UpdateItemCount";
    static constexpr std::string_view RefreshBookRewardState = "RefreshBookRewardState";
    static constexpr std::string_view ReceiveTypeReward = "ReceiveTypeReward";
    // UpdateNewMergeItemCount begins with these 18 characters and adds five. They are two events,
    // so changing a handler from one to the other changes when it runs, even though a log filter
    // on the shorter text shows both.
    static constexpr std::string_view UpdateNewMergeItem = "UpdateNewMergeItem";
    static constexpr std::string_view OpenDoorGetKey = "OpenDoorGetKey";
    static constexpr std::string_view ForceAddItem = "ForceAddItem";
    static constexpr std::string_view NewMergeReceiveBox = "NewMergeReceiveBox";
    // Differs from the next key only by the trailing 2, so the lengths are 20 and 21. There is no
    // key ending in 1: the unnumbered name is the first of the pair, and code that forms names by
    // appending an index must allow for that.
    static constexpr std::string_view OpenDoorWaitClickKey = "OpenDoorWaitClickKey";
    static constexpr std::string_view OpenDoorWaitClickKey2 = "OpenDoorWaitClickKey2";
    static constexpr std::string_view RefreshProgressAwardCount = "RefreshProgressAwardCount";
    static constexpr std::string_view DebugMonopolyEvent = "DebugMonopolyEvent";
    static constexpr std::string_view DebugMonopolyGame = "DebugMonopolyGame";
    static constexpr std::string_view UpdateBannerInfoVisible = "UpdateBannerInfoVisible";
    static constexpr std::string_view ChristmasReceiveDice = "ChristmasReceiveDice";
    static constexpr std::string_view ReloadPieceBox = "ReloadPieceBox";
    static constexpr std::string_view SingleHandGuidePositionAlwaysTouch = "SingleHandGuidePositionAlwaysTouch";
    static constexpr std::string_view SingleHandGuidePositionDonotSwallow = "SingleHandGuidePositionDonotSwallow";
    static constexpr std::string_view DragNewMergeItem = "DragNewMergeItem";
    static constexpr std::string_view UpdateFunctionBtnRedPoint = "UpdateFunctionBtnRedPoint";
    // The outcome of a download is part of the key, here and in five more pairs: RootConfig,
    // Texture, Image, ActivityConfig and TextureSave. Code that waits for an end either way must
    // register under both names and remove both registrations afterwards; with one of them
    // missing, it would go on waiting when the other outcome arrives.
    static constexpr std::string_view TestImageDownloadSuccess = "TestImageDownloadSuccess";
    static constexpr std::string_view TestImageDownloadFailed = "TestImageDownloadFailed";
    static constexpr std::string_view LoadingStep = "LoadingStep";
    static constexpr std::string_view RootConfigDownloadSuccess = "RootConfigDownloadSuccess";
    static constexpr std::string_view RootConfigDownloadFailed = "RootConfigDownloadFailed";
    static constexpr std::string_view LoadingChangeLanguageOver = "LoadingChangeLanguageOver";
    static constexpr std::string_view TapToContinuePos = "TapToContinuePos";
    static constexpr std::string_view CostRefreshGold = "CostRefreshGold";
    static constexpr std::string_view WaBaoEndShowState = "WaBaoEndShowState";
    static constexpr std::string_view ContinueCostTime = "ContinueCostTime";
    static constexpr std::string_view FinishLevelInfo = "FinishLevelInfo";
    static constexpr std::string_view PlayBoderAnim = "PlayBoderAnim";
    static constexpr std::string_view RefreshDayTask = "RefreshDayTask";
    static constexpr std::string_view ShowRingComplateParticle = "ShowRingComplateParticle";
    static constexpr std::string_view PieceCollisionDetection = "PieceCollisionDetection";
    // A post with keepSingle is risky for events that stand for one item among many. If two
    // textures finish before the next step and both are posted that way under this name, the
    // second replaces the first and the first texture's data never reaches a handler. A pending
    // TextureDownloadFailed is untouched, since replacement works per name.
    static constexpr std::string_view TextureDownloadSuccess = "TextureDownloadSuccess";
    static constexpr std::string_view TextureDownloadFailed = "TextureDownloadFailed";
    static constexpr std::string_view UpdateSelfRankIndex = "UpdateSelfRankIndex";
    static constexpr std::string_view ImageDownloadSuccess = "ImageDownloadSuccess";
    static constexpr std::string_view ImageDownloadFailed = "ImageDownloadFailed";
    static constexpr std::string_view UpdateLoadingProgress = "UpdateLoadingProgress";
    static constexpr std::string_view ActivityConfigDownloadSuccess = "ActivityConfigDownloadSuccess";
    static constexpr std::string_view ActivityConfigDownloadFailed = "ActivityConfigDownloadFailed";
    static constexpr std::string_view LevelSaveDataProgress = "LevelSaveDataProgress";
    static constexpr std::string_view SingleHandGuideTipData = "SingleHandGuideTipData";
    static constexpr std::string_view ShowLevelTypGuide = "ShowLevelTypGuide";
    static constexpr std::string_view UpdateCoinBarShow = "UpdateCoinBarShow";
    // Equal in length, 24, to the Step3 key after it, and different only in the last character,
    // index 23. Truncating names to a fixed width in a log or a buffer, at 23 characters or fewer,
    // would make the two steps indistinguishable.
    static constexpr std::string_view RealShowDailyUnlockStep2 = "RealShowDailyUnlockStep2";
    static constexpr std::string_view RealShowDailyUnlockStep3 = "RealShowDailyUnlockStep3";
    static constexpr std::string_view RealShowCollectionsUnlockStep2 = "RealShowCollectionsUnlockStep2";
    static constexpr std::string_view RealShowPhotoUnlockStep2 = "RealShowPhotoUnlockStep2";
    static constexpr std::string_view AreaGuide = "AreaGuide";
    static constexpr std::string_view WaBaoGuide = "WaBaoGuide";
    static constexpr std::string_view NewMergeProgressGuide = "NewMergeProgressGuide";
    static constexpr std::string_view UpdatePieceBarShow = "UpdatePieceBarShow";
    static constexpr std::string_view NewMergeEarthGuide = "NewMergeEarthGuide";
    static constexpr std::string_view NewMergeLittleGoldGuide = "NewMergeLittleGoldGuide";
    static constexpr std::string_view NewMergeQipaoGuide = "NewMergeQipaoGuide";
    static constexpr std::string_view StartCheck = "StartCheck";
    // H against V at index 8 is the whole difference between this key and the next, both 14
    // characters long. The axis is thus carried by the name, and a handler shared by both has to
    // be registered twice and told which one it is serving.
    static constexpr std::string_view NewMergeHMerge = "NewMergeHMerge";
    static constexpr std::string_view NewMergeVMerge = "NewMergeVMerge";
    static constexpr std::string_view CompAwardGuide = "CompAwardGuide";
    static constexpr std::string_view UpdateBindAccountResult = "UpdateBindAccountResult";
    static constexpr std::string_view SaveDataSelectProgress = "SaveDataSelectProgress";
    static constexpr std::string_view UpdateFirstTipShow = "UpdateFirstTipShow";
    static constexpr std::string_view HintPiece = "HintPiece";
    static constexpr std::string_view NotifyChristmasPosition = "NotifyChristmasPosition";
    static constexpr std::string_view DailyTaskStarStartPosition = "DailyTaskStarStartPosition";
    // Short enough to turn up inside longer keys: MonopolyGameGetAward and DailyTaskAutoGetAward
    // both end with these eight characters. An ends-with or contains test for this event would
    // pick those up as well, so test for equality.
    static constexpr std::string_view GetAward = "GetAward";
    static constexpr std::string_view ProgressOverAdType = "ProgressOverAdType";
    static constexpr std::string_view FinishGetChristmasDiceEndPosition = "FinishGetChristmasDiceEndPosition";
    static constexpr std::string_view FinishGetComboEndPosition = "FinishGetComboEndPosition";
    static constexpr std::string_view FinishGetMagicWandEndPosition = "FinishGetMagicWandEndPosition";
    static constexpr std::string_view FinishGetNewMergeBoxEndPosition = "FinishGetNewMergeBoxEndPosition";
    // Breaks the pattern of the four FinishGet names above it, which end in EndPosition. There is
    // no FinishGetPieceEndPosition, so a name put together from FinishGet, Piece and EndPosition
    // matches nothing in the table.
    static constexpr std::string_view FinishGetPieceStartPosition = "FinishGetPieceStartPosition";
    static constexpr std::string_view FirstLevelHandGuidePosition = "FirstLevelHandGuidePosition";
    static constexpr std::string_view FirstLevelHandPintPangGuidePosition = "FirstLevelHandPintPangGuidePosition";
    static constexpr std::string_view NotifyGuidePositionAndSize = "NotifyGuidePositionAndSize";
    static constexpr std::string_view NotifyHelpGameEntranceGuideData = "NotifyHelpGameEntranceGuideData";
    static constexpr std::string_view NotifyWaBaoGuidePositionAndSize = "NotifyWaBaoGuidePositionAndSize";
    static constexpr std::string_view NotifyFunctionUnlockGuideData = "NotifyFunctionUnlockGuideData";
    static constexpr std::string_view HintOver = "HintOver";
    static constexpr std::string_view ChangePreviewState = "ChangePreviewState";
    static constexpr std::string_view SetAreaMaskShow = "SetAreaMaskShow";
    static constexpr std::string_view ShadowDrag = "ShadowDrag";
    static constexpr std::string_view UpdateGetHeadAndFrameData = "UpdateGetHeadAndFrameData";
    // ShowGalleryLevelId further down is this text with Show in front, 18 characters against 14.
    // Handlers of one are not handlers of the other, and whole-name comparison is what keeps them
    // apart.
    static constexpr std::string_view GalleryLevelId = "GalleryLevelId";
    static constexpr std::string_view NotifyHelpGuidePosition = "NotifyHelpGuidePosition";
    static constexpr std::string_view BuyRemoveAdSuccess = "BuyRemoveAdSuccess";
    static constexpr std::string_view MonopolyGameGetAward = "MonopolyGameGetAward";
    static constexpr std::string_view NotifyNewMergePosition = "NotifyNewMergePosition";
    static constexpr std::string_view PieceDragInBox = "PieceDragInBox";
    static constexpr std::string_view LongPressPiece = "LongPressPiece";
    // Contains the full text of LongPressPiece, the event it is the cancel counterpart of by name.
    // Anything that looks for LongPressPiece as a substring would treat a cancel as a press. Code
    // that starts something on the one event needs its own registration here to end it.
    static constexpr std::string_view CancelLongPressPiece = "CancelLongPressPiece";
    static constexpr std::string_view ShowGalleryLevelId = "ShowGalleryLevelId";
    static constexpr std::string_view ShowHeadAndFrameId = "ShowHeadAndFrameId";
    static constexpr std::string_view BuyItemWithAdType = "BuyItemWithAdType";
    static constexpr std::string_view ChristmasEndShowState = "ChristmasEndShowState";
    static constexpr std::string_view UpdateCollectionsMainVisibleState = "UpdateCollectionsMainVisibleState";
    static constexpr std::string_view CompNewContnetProgressState = "CompNewContnetProgressState";
    // The text begins with Mofify in both the constant and the literal, whereas
    // ShowModifyUserInfoGuide and CheckUserInfoModify contain Modify. Respelling it means changing
    // the constant, the literal, the entry in All, each use and any stored data that holds the
    // text, in one go. Changing the literal alone still compiles but breaks the match with data
    // that has the old text.
    static constexpr std::string_view MofifyUserInfoTabIndex = "MofifyUserInfoTabIndex";
    static constexpr std::string_view TryStopRenderParticles = "TryStopRenderParticles";
    // The first 14 characters of TempSelectHeadFrame, which has 19. Head and frame selections
    // travel as two events, so a view that previews both must listen to both.
    static constexpr std::string_view TempSelectHead = "TempSelectHead";
    static constexpr std::string_view TempSelectHeadFrame = "TempSelectHeadFrame";
    // The crop drag names are CropBeginDrag, CropOnDrag and CropOnEndDrag: On is in the last two
    // and not in this one. A name built from CropOn plus a phase would give CropOnBeginDrag, which
    // no constant has.
    static constexpr std::string_view CropBeginDrag = "CropBeginDrag";
    static constexpr std::string_view NotifySaveImage = "NotifySaveImage";
    static constexpr std::string_view TextureSaveDownloadSuccess = "TextureSaveDownloadSuccess";
    static constexpr std::string_view TextureSaveDownloadFailed = "TextureSaveDownloadFailed";
    static constexpr std::string_view CropLockAction = "CropLockAction";
    static constexpr std::string_view SelectMonth = "SelectMonth";
    static constexpr std::string_view RefreshDailyStartState = "RefreshDailyStartState";
    static constexpr std::string_view SelectDailyDayAndJump = "SelectDailyDayAndJump";
    // DailyRefreshDataOver extends this key from 16 to 20 characters and is its own event. Neither
    // is related on the bus to LoadRefreshDataOver or RefreshDataQuietly, which merely share words
    // with it.
    static constexpr std::string_view DailyRefreshData = "DailyRefreshData";
    static constexpr std::string_view LoadRefreshDataOver = "LoadRefreshDataOver";
    // Starts with Dialy, as does DialyBonusGetProp, while DailyBonusRVLoadSuccess starts with
    // Daily. Grouping the bonus events by the prefix DailyBonus would therefore gather the last
    // one and miss the first two. Use the constants rather than retyping the text.
    static constexpr std::string_view DialyBonusGetCoint = "DialyBonusGetCoint";
    static constexpr std::string_view RefreshDataQuietly = "RefreshDataQuietly";
    static constexpr std::string_view CompleteTask = "CompleteTask";
    static constexpr std::string_view DailyTaskAutoGetAward = "DailyTaskAutoGetAward";
    static constexpr std::string_view UpdateHelpBtnBubbleAnimState = "UpdateHelpBtnBubbleAnimState";
    static constexpr std::string_view UpdateNoPhotoVisible = "UpdateNoPhotoVisible";
    static constexpr std::string_view CompleteLevelPromotionTask = "CompleteLevelPromotionTask";
    static constexpr std::string_view CropScaleEnd = "CropScaleEnd";
    // SelectMonth, 11 characters, is the tail of both this key (15) and CloseSelectMonth (16). The
    // three are independent, so a handler registered for SelectMonth is not run by either of the
    // others.
    static constexpr std::string_view ShowSelectMonth = "ShowSelectMonth";
    static constexpr std::string_view PuzzleListCount = "PuzzleListCount";
    static constexpr std::string_view RefreshPuzzleList = "RefreshPuzzleList";
    static constexpr std::string_view NewMergeShowGridReward = "NewMergeShowGridReward";
    static constexpr std::string_view GetBookGridReward = "GetBookGridReward";
    static constexpr std::string_view NewMergeEndShowState = "NewMergeEndShowState";
    static constexpr std::string_view NotifyNotEnoughPiecesState = "NotifyNotEnoughPiecesState";
    static constexpr std::string_view ShowGetNewMergeProgressAward = "ShowGetNewMergeProgressAward";
    static constexpr std::string_view ChangeDifficulty = "ChangeDifficulty";
    static constexpr std::string_view ShowRankBoxAward = "ShowRankBoxAward";
    static constexpr std::string_view SelectDifficultyType = "SelectDifficultyType";
    static constexpr std::string_view SetCanSelectDifficultySix = "SetCanSelectDifficultySix";
    static constexpr std::string_view ClickCell = "ClickCell";
    // The name joins two steps, but to the bus it is one opaque key. Posting it does not run the
    // handlers registered under ClickCell, although its last nine characters spell that name. Code
    // that needs the ClickCell handlers as well has to send that event explicitly.
    static constexpr std::string_view ReLayoutThenClickCell = "ReLayoutThenClickCell";
    static constexpr std::string_view WaBaoReceiveMagicWand = "WaBaoReceiveMagicWand";
    static constexpr std::string_view ShowRemoveAdsTip = "ShowRemoveAdsTip";
    static constexpr std::string_view OpenWaBaoNewLevel = "OpenWaBaoNewLevel";
    static constexpr std::string_view UpdateMagicWandCount = "UpdateMagicWandCount";
    static constexpr std::string_view FindCurStepAllTieZhi = "FindCurStepAllTieZhi";
    static constexpr std::string_view SelectLevelId = "SelectLevelId";
    static constexpr std::string_view ForceExitRank = "ForceExitRank";
    static constexpr std::string_view RefreshRankList = "RefreshRankList";
    static constexpr std::string_view UpdateRankSelfInfo = "UpdateRankSelfInfo";
    static constexpr std::string_view ShowPhotoUnlockGuideStep2 = "ShowPhotoUnlockGuideStep2";
    static constexpr std::string_view UpdateShowPhotoUnlock = "UpdateShowPhotoUnlock";
    static constexpr std::string_view UpdateShowGalleryGuide = "UpdateShowGalleryGuide";
    static constexpr std::string_view UpdateSelectLevelCount = "UpdateSelectLevelCount";
    static constexpr std::string_view RefreshMyPhotoList = "RefreshMyPhotoList";
    static constexpr std::string_view DailyRefreshDataOver = "DailyRefreshDataOver";
    static constexpr std::string_view ShowDailyUnlockGuideStep2 = "ShowDailyUnlockGuideStep2";
    // Unlike the Step2 keys that extend a base, this one differs from its neighbour
    // ShowDailyUnlockGuideStep2 by an inserted New. A starts-with test on ShowDailyUnlockGuide
    // accepts the neighbour and rejects this one; a contains test on DailyUnlockGuide accepts
    // both.
    static constexpr std::string_view ShowNewDailyUnlockGuideStep2 = "ShowNewDailyUnlockGuideStep2";
    static constexpr std::string_view HideDailyGuide = "HideDailyGuide";
    static constexpr std::string_view ShowCoinBarAndRefresh = "ShowCoinBarAndRefresh";
    static constexpr std::string_view CloseSelectMonth = "CloseSelectMonth";
    static constexpr std::string_view CropTexture = "CropTexture";
    static constexpr std::string_view ShowCollectionsUnlockGuideStep2 = "ShowCollectionsUnlockGuideStep2";
    static constexpr std::string_view UpdateWaBaoIconShow = "UpdateWaBaoIconShow";
    static constexpr std::string_view FireWaBaoBtnSmallBigAnim = "FireWaBaoBtnSmallBigAnim";
    static constexpr std::string_view ShowWaBaoUnlockGuide = "ShowWaBaoUnlockGuide";
    static constexpr std::string_view IapRemoveAds = "IapRemoveAds";
    static constexpr std::string_view UpdateNewMergeItemCount = "UpdateNewMergeItemCount";
    static constexpr std::string_view UpdateEarthCount = "UpdateEarthCount";
    static constexpr std::string_view UpdateBookProgress = "UpdateBookProgress";
    static constexpr std::string_view MergeLockClick = "MergeLockClick";
    static constexpr std::string_view GuideCowClick = "GuideCowClick";
    static constexpr std::string_view EnterNextStep = "EnterNextStep";
    // One character longer than EnterNextStep, 14 against 13. In a comparison by equality the
    // differing length is enough to separate them, but a comparison limited to the shorter name's
    // length would call them equal.
    static constexpr std::string_view EnterNextStep2 = "EnterNextStep2";
    static constexpr std::string_view CheckShowGetProgressAward = "CheckShowGetProgressAward";
    static constexpr std::string_view RotateKey = "RotateKey";
    static constexpr std::string_view UpdateNewWaBaoTieZhi = "UpdateNewWaBaoTieZhi";
    static constexpr std::string_view UpdateWaBaoTieZhi = "UpdateWaBaoTieZhi";
    // Has a capital P at index 4, where CloseMonopolyMainUI, MonopolyGameGetAward and the
    // DebugMonopoly names use a small one. String view comparison is case-sensitive, so
    // MonopolyDiceChange written in data would not match this key, and a case-sensitive search for
    // Monopoly skips it.
    static constexpr std::string_view MonoPolyDiceChange = "MonoPolyDiceChange";
    static constexpr std::string_view UpdateChristmasDiceCount = "UpdateChristmasDiceCount";
    static constexpr std::string_view ForceRefreshProgress = "ForceRefreshProgress";
    static constexpr std::string_view CloseMonopolyMainUI = "CloseMonopolyMainUI";
    static constexpr std::string_view ForceShowNormalBtn = "ForceShowNormalBtn";
    static constexpr std::string_view ForceClickDice = "ForceClickDice";
    static constexpr std::string_view FireChristmasBtnSmallBigAnim = "FireChristmasBtnSmallBigAnim";
    static constexpr std::string_view RefreshHead = "RefreshHead";
    static constexpr std::string_view TimeUpdate = "TimeUpdate";
    static constexpr std::string_view UpdateBannerState = "UpdateBannerState";
    static constexpr std::string_view UpdateGameProgress = "UpdateGameProgress";
    static constexpr std::string_view HideGameProgressBar = "HideGameProgressBar";
    static constexpr std::string_view ShowGameProgressAward = "ShowGameProgressAward";
    // The none case has a key of its own instead of being an empty payload on
    // ShowGameProgressAward. A handler that should react whether or not there is an award must be
    // registered under both names.
    static constexpr std::string_view ShowNoneGameProgressAward = "ShowNoneGameProgressAward";
    static constexpr std::string_view UpdateDragPieceShadowScale = "UpdateDragPieceShadowScale";
    // Shares its first 21 characters with UpdateDragPieceShadowScale and then goes on with
    // Position. Posting this event does not also deliver the scale-only one, so a handler that
    // must follow each scale change listens to both names.
    static constexpr std::string_view UpdateDragPieceShadowPositionAndScale = "UpdateDragPieceShadowPositionAndScale";
    static constexpr std::string_view UpdateDebugBtnVisiblae = "UpdateDebugBtnVisiblae";
    static constexpr std::string_view StartActivityCheck = "StartActivityCheck";
    static constexpr std::string_view DownloadImageRecordFailedTime = "DownloadImageRecordFailedTime";
    // UpdateHeadFrameList begins with these ten characters and RefreshHead ends with the same
    // word, yet the three are separate events. Check which one a screen is registered for before
    // replacing a post, as the compiler accepts any of them.
    static constexpr std::string_view UpdateHead = "UpdateHead";
    static constexpr std::string_view FireCoinEffectSmallBigAnim = "FireCoinEffectSmallBigAnim";
    static constexpr std::string_view ShowBlack5Anim = "ShowBlack5Anim";
    static constexpr std::string_view ForceHideBlack5Anim = "ForceHideBlack5Anim";
    static constexpr std::string_view RemoveBlack5 = "RemoveBlack5";
    static constexpr std::string_view ClearCacheComplete = "ClearCacheComplete";
    static constexpr std::string_view CloseAllSelectProgressPanel = "CloseAllSelectProgressPanel";
    // Wraps the text of SaveDataSelectProgress, 22 characters, between Update and Show, making 32.
    // A contains test for the inner name would match this event as well.
    static constexpr std::string_view UpdateSaveDataSelectProgressShow = "UpdateSaveDataSelectProgressShow";
    static constexpr std::string_view DailyTaskOver = "DailyTaskOver";
    static constexpr std::string_view HideHandAnim = "HideHandAnim";
    static constexpr std::string_view SingleHandShowLongPress = "SingleHandShowLongPress";
    static constexpr std::string_view HelpGameGuideAnimSync = "HelpGameGuideAnimSync";
    static constexpr std::string_view ShowFlipHand = "ShowFlipHand";
    static constexpr std::string_view NotifyNewMergeShowTopWidget = "NotifyNewMergeShowTopWidget";
    static constexpr std::string_view ShowBlockClickGuide = "ShowBlockClickGuide";
    static constexpr std::string_view MagnetHint = "MagnetHint";
    static constexpr std::string_view NotifyChristmasShowTopWidget = "NotifyChristmasShowTopWidget";
    static constexpr std::string_view FinishGetCoinRVLoadSuccess = "FinishGetCoinRVLoadSuccess";
    // Runs level with NotifyHelpGameEntranceGuideData for 27 characters, then has ResetData where
    // the other has Data. Neither is a prefix of the other, but a display that cuts names off at
    // 27 characters or fewer shows the two as one.
    static constexpr std::string_view NotifyHelpGameEntranceGuideResetData = "NotifyHelpGameEntranceGuideResetData";
    static constexpr std::string_view HelpGameEntranceGuideAnimSync = "HelpGameEntranceGuideAnimSync";
    // Contains Unlcok, where NotifyFunctionUnlockGuideData contains Unlock. Searching for
    // FunctionUnlock finds that one and leaves this out, so look for GuideAnimSync to find it
    // together with its two sibling keys.
    static constexpr std::string_view FunctionUnlcokGuideAnimSync = "FunctionUnlcokGuideAnimSync";
    static constexpr std::string_view EndHideGamePreview = "EndHideGamePreview";
    // Written with a capital L after Un, and the comparison respects case: ForceUnlockArea is a
    // different text, parting from this one at index 7. The opposite event, ForceLockArea, is a
    // second key and not a flag in the payload of this one.
    static constexpr std::string_view ForceUnLockArea = "ForceUnLockArea";
    static constexpr std::string_view ForceLockArea = "ForceLockArea";
    static constexpr std::string_view CheckShowAreaSelect = "CheckShowAreaSelect";
    static constexpr std::string_view CheckShowPreview = "CheckShowPreview";
    static constexpr std::string_view HideGameTopBar = "HideGameTopBar";
    // Opposite states held in two names depend on queue order. Posting show, hide, show with
    // keepSingle leaves hide then show, because the newer show replaces the old entry and goes to
    // the back, so the bar's last event is show as intended. Had the replacement kept the old
    // place, hide would have been delivered last. A pending hide is not removed by a show, so both
    // handlers still run.
    static constexpr std::string_view ShowGameTopBar = "ShowGameTopBar";
    static constexpr std::string_view GameGetItemSuccess = "GameGetItemSuccess";
    static constexpr std::string_view NotifyMonoTypeSendSelfPosition = "NotifyMonoTypeSendSelfPosition";
    static constexpr std::string_view NotifyHintSendSelfPosition = "NotifyHintSendSelfPosition";
    static constexpr std::string_view ShowChangeGameBgGuide = "ShowChangeGameBgGuide";
    static constexpr std::string_view UpdateCueTimes = "UpdateCueTimes";
    static constexpr std::string_view WaitShowAreaComplete = "WaitShowAreaComplete";
    static constexpr std::string_view ShowTaskUnForceGuide = "ShowTaskUnForceGuide";
    static constexpr std::string_view ShowCompleteAnim = "ShowCompleteAnim";
    static constexpr std::string_view ShowCompleteFade = "ShowCompleteFade";
    // The first 14 characters of PickUpGameViewSingle, which has 20. Handlers here are not called
    // for the single variant, so behaviour wanted for both must be registered twice.
    static constexpr std::string_view PickUpGameView = "PickUpGameView";
    static constexpr std::string_view PickUpGameViewSingle = "PickUpGameViewSingle";
    // The Tukuai and Ring variants put their word in the middle, so PlaceGameView is neither a
    // prefix nor a substring of them. Filtering on it shows just this event; filtering on names
    // that start with Place also brings in PlaceInBox.
    static constexpr std::string_view PlaceGameView = "PlaceGameView";
    static constexpr std::string_view PlaceTukuaiGameView = "PlaceTukuaiGameView";
    static constexpr std::string_view PlaceRingGameView = "PlaceRingGameView";
    static constexpr std::string_view ShowShadow = "ShowShadow";
    static constexpr std::string_view ShowAllShadow = "ShowAllShadow";
    // Has no all-pieces counterpart: ShowShadow is joined by ShowAllShadow, but the table holds no
    // HideAllShadow. Forming a hide name by replacing Show in ShowAllShadow gives a text no
    // constant has.
    static constexpr std::string_view HideShadow = "HideShadow";
    static constexpr std::string_view UpdateViewHeight = "UpdateViewHeight";
    static constexpr std::string_view CanDoScaleLogic = "CanDoScaleLogic";
    static constexpr std::string_view SortPieceShadowLayer = "SortPieceShadowLayer";
    static constexpr std::string_view CheckPieceOnDrag = "CheckPieceOnDrag";
    static constexpr std::string_view ShowBorderCaidai = "ShowBorderCaidai";
    static constexpr std::string_view ShowRingClickGuide = "ShowRingClickGuide";
    static constexpr std::string_view RefreshIapData = "RefreshIapData";
    static constexpr std::string_view ClearPiece = "ClearPiece";
    static constexpr std::string_view PieceDragOutBox = "PieceDragOutBox";
    static constexpr std::string_view PickUpInBox = "PickUpInBox";
    static constexpr std::string_view PlaceInBox = "PlaceInBox";
    static constexpr std::string_view CheckOnBox = "CheckOnBox";
    static constexpr std::string_view PieceBoxInAnim = "PieceBoxInAnim";
    static constexpr std::string_view ShowFirstLevelClickGuide = "ShowFirstLevelClickGuide";
    static constexpr std::string_view ShowCanjuClickGuide = "ShowCanjuClickGuide";
    static constexpr std::string_view ShowBlankClickGuide = "ShowBlankClickGuide";
    static constexpr std::string_view RemoveTemplateData = "RemoveTemplateData";
    // Ends with the whole of RemoveTemplateData, 23 characters against 18. The forced form is a
    // distinct event rather than a flag, so posting it does not also run the handlers of the plain
    // one.
    static constexpr std::string_view ForceRemoveTemplateData = "ForceRemoveTemplateData";
    static constexpr std::string_view RealPieceOnDrag = "RealPieceOnDrag";
    static constexpr std::string_view ShowTukuaiClickGuide = "ShowTukuaiClickGuide";
    static constexpr std::string_view UnlockCollectionSingleLevelInfo = "UnlockCollectionSingleLevelInfo";
    // Seven keys end in RVLoadSuccess, one for each of FinishGetCoin, ChristmasDice, DailyBonus,
    // NewMergeBox, MagicWand, SaveImage and UnlockDaily. None has a Failed twin in this table, so
    // a handler waiting here gets no failure event by a matching name.
    static constexpr std::string_view ChristmasDiceRVLoadSuccess = "ChristmasDiceRVLoadSuccess";
    static constexpr std::string_view RefreshChristmasGetDice = "RefreshChristmasGetDice";
    // Six keys have the form Close, an activity, Buy or Gift, then UIPanel, two each for
    // Christmas, NewMerge and WaBao. No key covers the six at once, so code addressing them
    // together has to send each name.
    static constexpr std::string_view CloseChristmasBuyDiceUIPanel = "CloseChristmasBuyDiceUIPanel";
    static constexpr std::string_view CloseChristmasGiftUIPanel = "CloseChristmasGiftUIPanel";
    static constexpr std::string_view CropOnDrag = "CropOnDrag";
    static constexpr std::string_view CropOnEndDrag = "CropOnEndDrag";
    static constexpr std::string_view CropReset = "CropReset";
    static constexpr std::string_view DailyBonusRVLoadSuccess = "DailyBonusRVLoadSuccess";
    static constexpr std::string_view DialyBonusGetProp = "DialyBonusGetProp";
    static constexpr std::string_view RefreshDailyRv = "RefreshDailyRv";
    static constexpr std::string_view UpdateGetCoinTaskProgress = "UpdateGetCoinTaskProgress";
    static constexpr std::string_view FireDailyTaskStarSmallBigAnim = "FireDailyTaskStarSmallBigAnim";
    static constexpr std::string_view EvaluationCanSendEmail = "EvaluationCanSendEmail";
    static constexpr std::string_view ShowHelpGameEntranceGuide = "ShowHelpGameEntranceGuide";
    static constexpr std::string_view ShowCompAllLevelGamePlayEntranceGuide = "ShowCompAllLevelGamePlayEntranceGuide";
    static constexpr std::string_view CheckHelpBtnChatCanShow = "CheckHelpBtnChatCanShow";
    static constexpr std::string_view EnterDecoration = "EnterDecoration";
    static constexpr std::string_view RefreshEntranceLoadingState = "RefreshEntranceLoadingState";
    static constexpr std::string_view StopCompAllLevelGamePlayBubbleAnim = "StopCompAllLevelGamePlayBubbleAnim";
    static constexpr std::string_view RefreshLevelPromotionUI = "RefreshLevelPromotionUI";
    static constexpr std::string_view ShowLevelPromotionChargeBtnAnim = "ShowLevelPromotionChargeBtnAnim";
    static constexpr std::string_view ReceiveGridGoldReward = "ReceiveGridGoldReward";
    static constexpr std::string_view CheckJumpToNextRewardPosition = "CheckJumpToNextRewardPosition";
    static constexpr std::string_view NewMergeBoxRVLoadSuccess = "NewMergeBoxRVLoadSuccess";
    static constexpr std::string_view RefreshNewMergeGetBox = "RefreshNewMergeGetBox";
    static constexpr std::string_view CloseNewMergeBuyBoxUIPanel = "CloseNewMergeBuyBoxUIPanel";
    static constexpr std::string_view UpdateMergeBuyData = "UpdateMergeBuyData";
    static constexpr std::string_view ForceCloseBubbleAlert = "ForceCloseBubbleAlert";
    static constexpr std::string_view CloseNewMergeGiftUIPanel = "CloseNewMergeGiftUIPanel";
    static constexpr std::string_view UpdateMergePopData = "UpdateMergePopData";
    static constexpr std::string_view RefreshNewMergeProgressGiftUI = "RefreshNewMergeProgressGiftUI";
    // Ends in Guid, so collecting guide events by a name that ends in Guide passes it over. The
    // constant, the literal and the entry in All carry the same 20 characters and have to stay in
    // step.
    static constexpr std::string_view ShowProgressGiftGuid = "ShowProgressGiftGuid";
    static constexpr std::string_view HideKeyConfirmCloseBtn = "HideKeyConfirmCloseBtn";
    static constexpr std::string_view ShowNewHeadGuide = "ShowNewHeadGuide";
    static constexpr std::string_view UpdateSettingsRedPoint = "UpdateSettingsRedPoint";
    static constexpr std::string_view ShopCheckTask = "ShopCheckTask";
    static constexpr std::string_view UpdateLimitRemoveAdShow = "UpdateLimitRemoveAdShow";
    static constexpr std::string_view CheckDailyBonus = "CheckDailyBonus";
    static constexpr std::string_view MagicWandRVLoadSuccess = "MagicWandRVLoadSuccess";
    static constexpr std::string_view RefreshWaBaoGetMagicWand = "RefreshWaBaoGetMagicWand";
    static constexpr std::string_view CloseWaBaoBuyMagicWandUIPanel = "CloseWaBaoBuyMagicWandUIPanel";
    static constexpr std::string_view CloseWaBaoGiftUIPanel = "CloseWaBaoGiftUIPanel";
    static constexpr std::string_view SelectCollection = "SelectCollection";
    static constexpr std::string_view RefreshSingleCollectionsList = "RefreshSingleCollectionsList";
    static constexpr std::string_view RefreshLevelList = "RefreshLevelList";
    static constexpr std::string_view JumpToCollectionLastItem = "JumpToCollectionLastItem";
    static constexpr std::string_view DateChange = "DateChange";
    static constexpr std::string_view RefreshCollectionsList = "RefreshCollectionsList";
    static constexpr std::string_view ContinueLevelInfo = "ContinueLevelInfo";
    static constexpr std::string_view ContinueShowAll = "ContinueShowAll";
    static constexpr std::string_view ContinueGoonNextStep = "ContinueGoonNextStep";
    static constexpr std::string_view AdventureRemoveContinuePanel = "AdventureRemoveContinuePanel";
    static constexpr std::string_view ShowModifyUserInfoGuide = "ShowModifyUserInfoGuide";
    static constexpr std::string_view CheckUserInfoModify = "CheckUserInfoModify";
    static constexpr std::string_view SaveImageRVLoadSuccess = "SaveImageRVLoadSuccess";
    static constexpr std::string_view UnlockDailyRVLoadSuccess = "UnlockDailyRVLoadSuccess";
    static constexpr std::string_view CheckFunctionBtnPlayUnlockAnim = "CheckFunctionBtnPlayUnlockAnim";
    static constexpr std::string_view UpdateInternetState = "UpdateInternetState";
    static constexpr std::string_view ShowChristmasUnlockGuide = "ShowChristmasUnlockGuide";
    static constexpr std::string_view UpdateChristmasIconShow = "UpdateChristmasIconShow";
    static constexpr std::string_view EnterCollectionPanel = "EnterCollectionPanel";
    static constexpr std::string_view ShowCollectionsUnlockGuide = "ShowCollectionsUnlockGuide";
    // The base of ShowDailyUnlockGuideStep2, 20 characters against 25. The two steps are separate
    // posts, and neither name tells the bus that one must come before the other; that order rests
    // with the code that sends them.
    static constexpr std::string_view ShowDailyUnlockGuide = "ShowDailyUnlockGuide";
    static constexpr std::string_view ShowNewDailyUnlockGuide = "ShowNewDailyUnlockGuide";
    static constexpr std::string_view ShowDailyTaskUnlockGuide = "ShowDailyTaskUnlockGuide";
    static constexpr std::string_view HideLevelPromotionFunctionBtn = "HideLevelPromotionFunctionBtn";
    static constexpr std::string_view EnterMyPuzzlePanel = "EnterMyPuzzlePanel";
    static constexpr std::string_view ShowMyPuzzleUnlockGuide = "ShowMyPuzzleUnlockGuide";
    static constexpr std::string_view ShowPhotoUnlockGuide = "ShowPhotoUnlockGuide";
    static constexpr std::string_view ShowGalleryGuide = "ShowGalleryGuide";
    static constexpr std::string_view FireNewMergeBtnSmallBigAnim = "FireNewMergeBtnSmallBigAnim";
    static constexpr std::string_view ShowNewMergeUnlockGuide = "ShowNewMergeUnlockGuide";
    static constexpr std::string_view UpdateNewMergeIconShow = "UpdateNewMergeIconShow";
    static constexpr std::string_view ShowRankUnlockGuide = "ShowRankUnlockGuide";
    static constexpr std::string_view ShowRankEntranceGuide = "ShowRankEntranceGuide";
    static constexpr std::string_view FireRankBtnSmallBigAnim = "FireRankBtnSmallBigAnim";
    static constexpr std::string_view RefreshRankBtn = "RefreshRankBtn";
    static constexpr std::string_view CheckRankStart = "CheckRankStart";
    static constexpr std::string_view HideBindAccountRewardAnim = "HideBindAccountRewardAnim";
    static constexpr std::string_view UIEffectWillOpen = "UIEffectWillOpen";
    static constexpr std::string_view DailyGetDailyPieceData = "DailyGetDailyPieceData";
    static constexpr std::string_view DailySetCurMonthCompleteDayCount = "DailySetCurMonthCompleteDayCount";
    static constexpr std::string_view DailyProgressGuide = "DailyProgressGuide";
    static constexpr std::string_view ShowNewDailyGuide = "ShowNewDailyGuide";
    static constexpr std::string_view ShowDailyUnForceGuide = "ShowDailyUnForceGuide";
    // A new constant goes above All, because the initialiser of a static member can only name
    // members already declared. Adding one takes three edits: the constant with its text equal to
    // its identifier, an entry in All, and a size raised by one. Leaving out the last two still
    // compiles, and the event then works on the bus but is absent from code that walks the table.
    static constexpr std::string_view OpenDoorRemoveCover = "OpenDoorRemoveCover";

    // Lists the constants in the order declared, so ChangeLanguage is at index 0, CheckWin at 46
    // and OpenDoorRemoveCover at 407. The size is written by hand and checked in one direction
    // only. With 409 entries and a size of 408 the build fails; with a size of 409 and 408 entries
    // it compiles, and index 408 holds an empty view that a walk would report as a name. Raise the
    // size and add the entry together. Looking a name up here means a linear scan.
    static constexpr std::array<std::string_view, 408> All = {
        ChangeLanguage,
        CheckShowLevelBtnChangeAnim,
        NormalToStateLevelBtnChangeAnim,
        WaBaoActivityStateChange,
        NewMergeActivityStateChange,
        ChristmasActivityStateChange,
        SetMainBtnLevelTouchEnable,
        StateToNormalLevelBtnChangeAnim,
        ShowMainLevelBubbleAnim,
        RefreshCompStage,
        ShowHelpGameEntranceChat,
        RefreshDecorationProgress,
        HelpGameChangeBgSuccess,
        BackToHome,
        ResetPrePopType,
        UpdateHelpGameVisibleState,
        StopWaitShowLevelBtnAnim,
        FireHelpBtnSmallBigAnim,
        BackToMain,
        CheckLevelPromotionFunctionBtn,
        RefreshLoopActivity,
        AdBannerHeightUpdate,
        HelpGameAutoShowMap,
        TryHelpCurrentScene,
        ExitHelpMode,
        ResetHelpSceneTalkParent,
        NotifyCloseStroyScrollMapAlert,
        UpdateStoryScrollMapAlertVisibleState,
        HelpGameScrollMapImageDownloadOver,
        UpdateClickFit,
        UpdateLockTouchState,
        ShowTouchMask,
        ShowTouchZoomTouchMask,
        ResetTouchArea,
        ScaleToMinGameContent,
        TextureLoadSuccess,
        WaitEnterGame,
        UpdateUserInfo,
        UpdateHeadFrameList,
        UpdateNewHeadOrFrame,
        ShowNewHeadGuideStep2,
        GuideSyncData,
        UpdateAccountState,
        ReEnterMainPanel,
        ExitHelpGameUIPanel,
        ChangeBgCard,
        CheckWin,
        UpdateBgCardVisible,
        CanEventEscCallback,
        PlayAreaCompleteAllScreenFlash,
        CheckAutoHint,
        LoadingOver,
        IntADLoadSuccess,
        UpdateScaleButtonVisible,
        AutoComplateGame,
        AutoComplateGameArea,
        RefreshBomboCount,
        ResetBomboCount,
        ComboDebugValue,
        ShowDebugCombo,
        UpdateComboShowPosition,
        CheckComboFitShow,
        WillExitGame,
        SingleHandGuidePosition,
        CompShowCompleteLevelWithId,
        UpdateItemCount,
        RefreshBookRewardState,
        ReceiveTypeReward,
        UpdateNewMergeItem,
        OpenDoorGetKey,
        ForceAddItem,
        NewMergeReceiveBox,
        OpenDoorWaitClickKey,
        OpenDoorWaitClickKey2,
        RefreshProgressAwardCount,
        DebugMonopolyEvent,
        DebugMonopolyGame,
        UpdateBannerInfoVisible,
        ChristmasReceiveDice,
        ReloadPieceBox,
        SingleHandGuidePositionAlwaysTouch,
        SingleHandGuidePositionDonotSwallow,
        DragNewMergeItem,
        UpdateFunctionBtnRedPoint,
        TestImageDownloadSuccess,
        TestImageDownloadFailed,
        LoadingStep,
        RootConfigDownloadSuccess,
        RootConfigDownloadFailed,
        LoadingChangeLanguageOver,
        TapToContinuePos,
        CostRefreshGold,
        WaBaoEndShowState,
        ContinueCostTime,
        FinishLevelInfo,
        PlayBoderAnim,
        RefreshDayTask,
        ShowRingComplateParticle,
        PieceCollisionDetection,
        TextureDownloadSuccess,
        TextureDownloadFailed,
        UpdateSelfRankIndex,
        ImageDownloadSuccess,
        ImageDownloadFailed,
        UpdateLoadingProgress,
        ActivityConfigDownloadSuccess,
        ActivityConfigDownloadFailed,
        LevelSaveDataProgress,
        SingleHandGuideTipData,
        ShowLevelTypGuide,
        UpdateCoinBarShow,
        RealShowDailyUnlockStep2,
        RealShowDailyUnlockStep3,
        RealShowCollectionsUnlockStep2,
        RealShowPhotoUnlockStep2,
        AreaGuide,
        WaBaoGuide,
        NewMergeProgressGuide,
        UpdatePieceBarShow,
        NewMergeEarthGuide,
        NewMergeLittleGoldGuide,
        NewMergeQipaoGuide,
        StartCheck,
        NewMergeHMerge,
        NewMergeVMerge,
        CompAwardGuide,
        UpdateBindAccountResult,
        SaveDataSelectProgress,
        UpdateFirstTipShow,
        HintPiece,
        NotifyChristmasPosition,
        DailyTaskStarStartPosition,
        GetAward,
        ProgressOverAdType,
        FinishGetChristmasDiceEndPosition,
        FinishGetComboEndPosition,
        FinishGetMagicWandEndPosition,
        FinishGetNewMergeBoxEndPosition,
        FinishGetPieceStartPosition,
        FirstLevelHandGuidePosition,
        FirstLevelHandPintPangGuidePosition,
        NotifyGuidePositionAndSize,
        NotifyHelpGameEntranceGuideData,
        NotifyWaBaoGuidePositionAndSize,
        NotifyFunctionUnlockGuideData,
        HintOver,
        ChangePreviewState,
        SetAreaMaskShow,
        ShadowDrag,
        UpdateGetHeadAndFrameData,
        GalleryLevelId,
        NotifyHelpGuidePosition,
        BuyRemoveAdSuccess,
        MonopolyGameGetAward,
        NotifyNewMergePosition,
        PieceDragInBox,
        LongPressPiece,
        CancelLongPressPiece,
        ShowGalleryLevelId,
        ShowHeadAndFrameId,
        BuyItemWithAdType,
        ChristmasEndShowState,
        UpdateCollectionsMainVisibleState,
        CompNewContnetProgressState,
        MofifyUserInfoTabIndex,
        TryStopRenderParticles,
        TempSelectHead,
        TempSelectHeadFrame,
        CropBeginDrag,
        NotifySaveImage,
        TextureSaveDownloadSuccess,
        TextureSaveDownloadFailed,
        CropLockAction,
        SelectMonth,
        RefreshDailyStartState,
        SelectDailyDayAndJump,
        DailyRefreshData,
        LoadRefreshDataOver,
        DialyBonusGetCoint,
        RefreshDataQuietly,
        CompleteTask,
        DailyTaskAutoGetAward,
        UpdateHelpBtnBubbleAnimState,
        UpdateNoPhotoVisible,
        CompleteLevelPromotionTask,
        CropScaleEnd,
        ShowSelectMonth,
        PuzzleListCount,
        RefreshPuzzleList,
        NewMergeShowGridReward,
        GetBookGridReward,
        NewMergeEndShowState,
        NotifyNotEnoughPiecesState,
        ShowGetNewMergeProgressAward,
        ChangeDifficulty,
        ShowRankBoxAward,
        SelectDifficultyType,
        SetCanSelectDifficultySix,
        ClickCell,
        ReLayoutThenClickCell,
        WaBaoReceiveMagicWand,
        ShowRemoveAdsTip,
        OpenWaBaoNewLevel,
        UpdateMagicWandCount,
        FindCurStepAllTieZhi,
        SelectLevelId,
        ForceExitRank,
        RefreshRankList,
        UpdateRankSelfInfo,
        ShowPhotoUnlockGuideStep2,
        UpdateShowPhotoUnlock,
        UpdateShowGalleryGuide,
        UpdateSelectLevelCount,
        RefreshMyPhotoList,
        DailyRefreshDataOver,
        ShowDailyUnlockGuideStep2,
        ShowNewDailyUnlockGuideStep2,
        HideDailyGuide,
        ShowCoinBarAndRefresh,
        CloseSelectMonth,
        CropTexture,
        ShowCollectionsUnlockGuideStep2,
        UpdateWaBaoIconShow,
        FireWaBaoBtnSmallBigAnim,
        ShowWaBaoUnlockGuide,
        IapRemoveAds,
        UpdateNewMergeItemCount,
        UpdateEarthCount,
        UpdateBookProgress,
        MergeLockClick,
        GuideCowClick,
        EnterNextStep,
        EnterNextStep2,
        CheckShowGetProgressAward,
        RotateKey,
        UpdateNewWaBaoTieZhi,
        UpdateWaBaoTieZhi,
        MonoPolyDiceChange,
        UpdateChristmasDiceCount,
        ForceRefreshProgress,
        CloseMonopolyMainUI,
        ForceShowNormalBtn,
        ForceClickDice,
        FireChristmasBtnSmallBigAnim,
        RefreshHead,
        TimeUpdate,
        UpdateBannerState,
        UpdateGameProgress,
        HideGameProgressBar,
        ShowGameProgressAward,
        ShowNoneGameProgressAward,
        UpdateDragPieceShadowScale,
        UpdateDragPieceShadowPositionAndScale,
        UpdateDebugBtnVisiblae,
        StartActivityCheck,
        DownloadImageRecordFailedTime,
        UpdateHead,
        FireCoinEffectSmallBigAnim,
        ShowBlack5Anim,
        ForceHideBlack5Anim,
        RemoveBlack5,
        ClearCacheComplete,
        CloseAllSelectProgressPanel,
        UpdateSaveDataSelectProgressShow,
        DailyTaskOver,
        HideHandAnim,
        SingleHandShowLongPress,
        HelpGameGuideAnimSync,
        ShowFlipHand,
        NotifyNewMergeShowTopWidget,
        ShowBlockClickGuide,
        MagnetHint,
        NotifyChristmasShowTopWidget,
        FinishGetCoinRVLoadSuccess,
        NotifyHelpGameEntranceGuideResetData,
        HelpGameEntranceGuideAnimSync,
        FunctionUnlcokGuideAnimSync,
        EndHideGamePreview,
        ForceUnLockArea,
        ForceLockArea,
        CheckShowAreaSelect,
        CheckShowPreview,
        HideGameTopBar,
        ShowGameTopBar,
        GameGetItemSuccess,
        NotifyMonoTypeSendSelfPosition,
        NotifyHintSendSelfPosition,
        ShowChangeGameBgGuide,
        UpdateCueTimes,
        WaitShowAreaComplete,
        ShowTaskUnForceGuide,
        ShowCompleteAnim,
        ShowCompleteFade,
        PickUpGameView,
        PickUpGameViewSingle,
        PlaceGameView,
        PlaceTukuaiGameView,
        PlaceRingGameView,
        ShowShadow,
        ShowAllShadow,
        HideShadow,
        UpdateViewHeight,
        CanDoScaleLogic,
        SortPieceShadowLayer,
        CheckPieceOnDrag,
        ShowBorderCaidai,
        ShowRingClickGuide,
        RefreshIapData,
        ClearPiece,
        PieceDragOutBox,
        PickUpInBox,
        PlaceInBox,
        CheckOnBox,
        PieceBoxInAnim,
        ShowFirstLevelClickGuide,
        ShowCanjuClickGuide,
        ShowBlankClickGuide,
        RemoveTemplateData,
        ForceRemoveTemplateData,
        RealPieceOnDrag,
        ShowTukuaiClickGuide,
        UnlockCollectionSingleLevelInfo,
        ChristmasDiceRVLoadSuccess,
        RefreshChristmasGetDice,
        CloseChristmasBuyDiceUIPanel,
        CloseChristmasGiftUIPanel,
        CropOnDrag,
        CropOnEndDrag,
        CropReset,
        DailyBonusRVLoadSuccess,
        DialyBonusGetProp,
        RefreshDailyRv,
        UpdateGetCoinTaskProgress,
        FireDailyTaskStarSmallBigAnim,
        EvaluationCanSendEmail,
        ShowHelpGameEntranceGuide,
        ShowCompAllLevelGamePlayEntranceGuide,
        CheckHelpBtnChatCanShow,
        EnterDecoration,
        RefreshEntranceLoadingState,
        StopCompAllLevelGamePlayBubbleAnim,
        RefreshLevelPromotionUI,
        ShowLevelPromotionChargeBtnAnim,
        ReceiveGridGoldReward,
        CheckJumpToNextRewardPosition,
        NewMergeBoxRVLoadSuccess,
        RefreshNewMergeGetBox,
        CloseNewMergeBuyBoxUIPanel,
        UpdateMergeBuyData,
        ForceCloseBubbleAlert,
        CloseNewMergeGiftUIPanel,
        UpdateMergePopData,
        RefreshNewMergeProgressGiftUI,
        ShowProgressGiftGuid,
        HideKeyConfirmCloseBtn,
        ShowNewHeadGuide,
        UpdateSettingsRedPoint,
        ShopCheckTask,
        UpdateLimitRemoveAdShow,
        CheckDailyBonus,
        MagicWandRVLoadSuccess,
        RefreshWaBaoGetMagicWand,
        CloseWaBaoBuyMagicWandUIPanel,
        CloseWaBaoGiftUIPanel,
        SelectCollection,
        RefreshSingleCollectionsList,
        RefreshLevelList,
        JumpToCollectionLastItem,
        DateChange,
        RefreshCollectionsList,
        ContinueLevelInfo,
        ContinueShowAll,
        ContinueGoonNextStep,
        AdventureRemoveContinuePanel,
        ShowModifyUserInfoGuide,
        CheckUserInfoModify,
        SaveImageRVLoadSuccess,
        UnlockDailyRVLoadSuccess,
        CheckFunctionBtnPlayUnlockAnim,
        UpdateInternetState,
        ShowChristmasUnlockGuide,
        UpdateChristmasIconShow,
        EnterCollectionPanel,
        ShowCollectionsUnlockGuide,
        ShowDailyUnlockGuide,
        ShowNewDailyUnlockGuide,
        ShowDailyTaskUnlockGuide,
        HideLevelPromotionFunctionBtn,
        EnterMyPuzzlePanel,
        ShowMyPuzzleUnlockGuide,
        ShowPhotoUnlockGuide,
        ShowGalleryGuide,
        FireNewMergeBtnSmallBigAnim,
        ShowNewMergeUnlockGuide,
        UpdateNewMergeIconShow,
        ShowRankUnlockGuide,
        ShowRankEntranceGuide,
        FireRankBtnSmallBigAnim,
        RefreshRankBtn,
        CheckRankStart,
        HideBindAccountRewardAnim,
        UIEffectWillOpen,
        DailyGetDailyPieceData,
        DailySetCurMonthCompleteDayCount,
        DailyProgressGuide,
        ShowNewDailyGuide,
        ShowDailyUnForceGuide,
        OpenDoorRemoveCover,
    };
};

// The decoration story's events, on the same bus.
struct QVObserver {
    // Each of the 19 names in this struct contains an underscore and none in EventName does, so
    // the two sets cannot collide on the shared bus. Keep that true for new entries: a text
    // present in both structs would be one event, and posting it would reach the handlers of both.
    static constexpr std::string_view Star_ShowChange = "Star_ShowChange";
    // Ten keys start with HelpGame followed by the underscore. EventName also has names that start
    // with HelpGame, such as HelpGameChangeBgSuccess, so include the underscore in a prefix test
    // that should select this group alone.
    static constexpr std::string_view HelpGame_ModuleChange = "HelpGame_ModuleChange";
    static constexpr std::string_view HelpGame_DecorateBtnClicked = "HelpGame_DecorateBtnClicked";
    static constexpr std::string_view HelpGame_UnlockNextSceneCell = "HelpGame_UnlockNextSceneCell";
    static constexpr std::string_view HelpGame_UpdateSceneBg = "HelpGame_UpdateSceneBg";
    static constexpr std::string_view HelpGame_HideGuideAlert = "HelpGame_HideGuideAlert";
    static constexpr std::string_view HelpGame_ShowOldScene = "HelpGame_ShowOldScene";
    static constexpr std::string_view HelpGame_PhotoOver = "HelpGame_PhotoOver";
    static constexpr std::string_view HelpGame_StopAllDecorationSound = "HelpGame_StopAllDecorationSound";
    static constexpr std::string_view HelpGame_ShowMaxUnlockSceneDecorateBtns = "HelpGame_ShowMaxUnlockSceneDecorateBtns";
    static constexpr std::string_view HelpGame_ShowTalk = "HelpGame_ShowTalk";
    static constexpr std::string_view MainSceneUI_FlyRewardBox = "MainSceneUI_FlyRewardBox";
    static constexpr std::string_view MainSceneUI_ShowHGSceneDecorateDone = "MainSceneUI_ShowHGSceneDecorateDone";
    static constexpr std::string_view MainSceneUI_RefreshHelpBtn = "MainSceneUI_RefreshHelpBtn";
    static constexpr std::string_view HelpScene_Hide = "HelpScene_Hide";
    // Show and Hide are two keys, and a pending HelpScene_Hide stays queued when a show is posted.
    // The scene ends up as the later post wanted only while both go through the same queue in
    // order; sending one immediately and queueing the other can reverse them.
    static constexpr std::string_view HelpScene_Show = "HelpScene_Show";
    static constexpr std::string_view StoryScrollMap_ClickCloseBtn = "StoryScrollMap_ClickCloseBtn";
    // Stands apart from the other three MainSceneUI_ names: they are at indexes 11 to 13 of All
    // and this one is at 17. Select the group by testing the prefix, since a slice of neighbouring
    // indexes would miss it.
    static constexpr std::string_view MainSceneUI_EnterNextDecorateScene = "MainSceneUI_EnterNextDecorateScene";
    static constexpr std::string_view System_Escape = "System_Escape";

    // Follows the same rule as the larger table: the size must be raised with each entry, or a
    // trailing empty view appears. The size is part of the type, so this array and the 408-entry
    // one are different types, and a helper that accepts both has to be a template or take a
    // pointer and a count. Covering the 427 names of this header means walking both arrays, as
    // neither contains the other.
    static constexpr std::array<std::string_view, 19> All = {
        Star_ShowChange,
        HelpGame_ModuleChange,
        HelpGame_DecorateBtnClicked,
        HelpGame_UnlockNextSceneCell,
        HelpGame_UpdateSceneBg,
        HelpGame_HideGuideAlert,
        HelpGame_ShowOldScene,
        HelpGame_PhotoOver,
        HelpGame_StopAllDecorationSound,
        HelpGame_ShowMaxUnlockSceneDecorateBtns,
        HelpGame_ShowTalk,
        MainSceneUI_FlyRewardBox,
        MainSceneUI_ShowHGSceneDecorateDone,
        MainSceneUI_RefreshHelpBtn,
        HelpScene_Hide,
        HelpScene_Show,
        StoryScrollMap_ClickCloseBtn,
        MainSceneUI_EnterNextDecorateScene,
        System_Escape,
    };
};

}  // namespace tessavel
