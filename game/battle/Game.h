// The battle controller: a level's life from the start of a mode to its win or loss, the game speed
// and the registries of the merge board's reserve slots.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resources/Resources.h"
#include "game/battle/GameState.h"
#include "engine/core/Ray.h"
#include "engine/physics/Ray.h"

#include <glm/glm.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class Compound_Item;
enum class DropOutcome;

class Game : public engine::Behaviour {
public:
    /// The single instance, set on creation; nullptr when none.
    static Game* instance;
    /// True while a controller exists and plays the tutorial (isNewbie).
    static bool InTutorial();

    GameState gameState = GameState::Init; ///< Playing while a level is fought, Result after it
    float GameSpeed = 1;  ///< factor on battle time
    bool isStopGame = false; ///< OnStopGame holds the battle still (GameSpeed 0) until OnRecoverGame
    int level = 1;        ///< level being played, copied from save data at each level start
    int mode = 1;         ///< 1 normal, StaticData::festivalID festival
    bool isOpenGift = false;  ///< a win gift box will drop; the result panel leaves the next start to it
    bool isMain = false;      ///< the main screen is open (gates the timed field gifts)
    bool isNewbie = false;    ///< scene value
    bool isLookingAD = false; ///< a rewarded advertisement was shown during this run
    int doubleGoldVar = 1;    ///< gold drops per kill
    int doubleHarmVar = 1;    ///< equals StaticData::doubleHarmVar while double damage runs
    float skyRot = 0;         ///< degrees; the renderer turns the sky by it
    float skySpeed = 0.5f;    ///< degrees per second

    // Timers and radii of the board and gift code, set as the controller is made.
    float freeGiftTime; ///< seconds to the next big gift box; waits while one is on the board
    float UFOTime; ///< seconds to the next UFO; waits while one is in the sky
    float automaticModeTime; ///< seconds of frame time to the next automatic merge
    float itemScope = 0.5f; ///< half side of a slot's square pick area, world units
    float deleteScope = 1; ///< half side of the delete square, world units

    // Scene content: templates held by the controller (nullptr when the scene has none).
    const engine::Template* m_CritEffect = nullptr; ///< shown on an enemy by a critical hit
    const engine::Template* m_GoldDrop = nullptr;   ///< one coin of a kill (spawned from the pool)
    const engine::Template* m_SuccessGift = nullptr; ///< the win gift box
    glm::vec3 successGiftPos{0.5f, 0.0f, 5.0f};      ///< where the win gift box lands (scene value)
    const engine::Template* m_GiftBox_0 = nullptr;   ///< slot gift box holding turret levels
    const engine::Template* m_GiftBox_1 = nullptr;   ///< the big gift box
    const engine::Template* m_UFO = nullptr;         ///< the flying gift

    /// World positions of the board slots, each once, in slot order.
    std::vector<glm::vec3> turretPosList;
    /// Reserve slots holding a turret or a gift box, in the order they entered.
    std::vector<engine::Weak<Compound_Item>> m_HasTurretItem_List;
    /// Empty reserve slots, in the order they entered; the first is the first free slot.
    std::vector<engine::Weak<Compound_Item>> m_NoHasTurretItem_List;

    /// Sets the gift, UFO and automatic-mode timers from the tuning constants.
    Game();
    /// Registers the instance and makes `mode` the save data's current mode.
    void Awake() override;
    /// Hides the delete-turret marker; enters the normal mode 0.5 s after the first frame.
    void Start() override;
    /// Sky, then the board and gift work of the frame.
    void Update() override;
    void OnDestroy() override;

    /// Enters the mode and starts its current level.
    void OnGameMode(int _mode);
    /// Starts the level sequence for the current saved level.
    void OnStartGame();
    /// Starts the win sequence while a level is Playing.
    void OnGame_Win();
    /// Starts the loss sequence while a level is Playing.
    void OnGame_Fail();

    /// Frame time x GameSpeed, seconds.
    float GetDeltaTime() const;
    /// GameSpeed = steedUpVar while saved speed-up time remains, else 1; 0 while the battle is stopped.
    void OnInit_GameSpeed();
    /// The speed the boosts ask for, unless the battle is stopped (then it stays 0).
    void SetRunSpeed(float _speed);
    /// Sets GameSpeed as it stands (0 freezes the battle).
    void SetGameSpeed(float _speed);
    /// Freezes the battle (GameSpeed 0, no win or loss detected) without freezing the interface.
    void OnStopGame();
    /// Undoes OnStopGame: GameSpeed back to what the speed-up time gives.
    void OnRecoverGame();
    /// Destroys every object under the enemy, shot and effect anchors.
    void OnInit_Scene();
    /// First-game turrets, then every slot initialised from the mode's save set.
    void OnInit_TurretPosList();
    /// Appends slot to the occupied list unless there, and takes it off the free list.
    void Add_HasTurretItemList(Compound_Item* slot);
    /// Appends slot to the free list unless there, and takes it off the occupied list.
    void Remove_HasTurretItemList(Compound_Item* slot);
    /// The first free reserve slot, nullptr when the board is full.
    Compound_Item* GetFirstFreeItem() const;
    /// True when L is a boss level: a table record with levelType 1, or past the table a multiple of
    /// randomBossLevelVar.
    static bool IsBossLevel(int L);

    /// The level, win and loss sequences (started by OnStartGame/OnGameMode, OnGame_Win, OnGame_Fail).
    engine::Sequence IOnStartGame();
    engine::Sequence IOnGame_Win();
    engine::Sequence IOnGame_Fail();

    // ---- board: input, buying, automatic mode, unlock ----
    /// The delete area on the board, shown only while a turret is lifted; its position is the centre.
    engine::Weak<engine::GameObject> m_DeleteTurret_Obj;
    /// The burst shown where a merge completes (scene content; none shows nothing).
    const engine::Template* m_CompoundEffect = nullptr;
    /// A shadow on the ground under the lifted turret (scene content; may be none).
    engine::Weak<engine::GameObject> m_LiftShadow_Obj;
    int curCompoundItemID = -1;                    ///< slot the lifted turret came from; -1 none
    int curCompoundLevel = 0;                      ///< its level at the moment of lifting
    engine::Weak<Compound_Item> curCompoundItemObj; ///< that slot
    int endCompoundItemID = -1;                    ///< slot under the pointer / drop target; -1 none
    int endCompoundLevel = 0;                      ///< level of the drop target
    engine::Weak<Compound_Item> endCompoundItemObj; ///< the drop target
    int compoundType = 0;     ///< merge condition: which quantity (1..6; others always hold)
    int compoundTypeInfo = 0; ///< merge condition: the value the quantity must reach
    float dragFollowRate = 30; ///< how fast the lifted turret closes on the pointer, 1/s (feel only)
    int curMaxLevel = 0;      ///< highest level the buy state was loaded for; 0 before the first load
    int curBuyLevel = 0;      ///< level sold by the buy button
    std::string freeGiftLevels;   ///< '/'-list of levels a free gift box can hold
    std::string advertGiftLevels; ///< '/'-list, one level per advertisement gift box
    engine::Sprite turretSprite;  ///< icon of the turret of curBuyLevel (empty path when it has none)
    uint64_t basicPrice = 0;      ///< base gold price of curBuyLevel
    uint64_t buyPrice = 0;        ///< gold price of the next turret of curBuyLevel in the current mode
    bool isAutomaticMode = false;    ///< an automatic attempt is running (within one frame)
    bool isCanAutomaticMode = false; ///< automatic-mode seconds are left

    /// Per-frame board input: press lifts, hold drags, release drops (all in one frame if need be).
    void OnUpdate_GetCompoundItem();
    /// Carries out what a release with a lifted turret decided (DecideDrop): the one place that sees
    /// every drop's outcome. True while the delete question waits for its answer.
    bool OnDropOutcome(DropOutcome outcome, Compound_Item& src, Compound_Item* target, engine::GameObject& lifted);
    /// The point of the "Plane" layer under the pointer with y = 0; (0, 0, 0) when the ray misses.
    glm::vec3 GetClick_PlanePos();
    /// The first slot whose square pick area (half side itemScope, inclusive, y ignored) holds the
    /// point; -1 when none.
    int GetClick_CompoundItemID(const glm::vec3& point) const;
    /// True when the point lies in the delete square (half side deleteScope, inclusive).
    bool IsClick_DeleteTurret(const glm::vec3& point) const;
    /// Shows the delete area (a turret was lifted).
    void OnShow_DeleteTurret_True();
    /// Hides the delete area and its highlight.
    void OnShow_DeleteTurret_False();
    /// The merge condition; when it fails the message prompt says what is missing.
    bool IsCanCompound();
    /// The merge condition without the prompt.
    bool IsCanCompound_2() const;
    /// Delete confirmed: the lifted turret's slot is emptied (nothing refunded).
    void OnPromptDelete_OK();
    /// Delete refused: the turret goes back to its slot.
    void OnPromptDelete_NO();
    /// The slot with that id under the turret anchor, or nullptr.
    Compound_Item* GetCompoundItem(int id) const;
    /// The turret being dragged, or nullptr.
    engine::GameObject* GetClickTurretObj() const { return clickTurretObj.Get(); }
    /// The drawing area in pixels that pointer positions refer to (the renderer's, else the interface's).
    static glm::vec2 GetPointerScreenSize();

    /// Reloads the buy level, gift levels, icon and base price when the mode's highest level changed;
    /// always recomputes buyPrice and refreshes the buy button.
    void OnInit_BuyPrice();
    /// True when a reserve slot is free; otherwise the board-full prompt and false.
    bool OnIsBuyTurret();
    /// Counts one bought turret of _level in the current mode and places it (type 0 for every buy).
    void OnBuyTurret(int _level, int type);
    /// Places a bought turret of _level in the first free slot and runs the free-upgrade counter; when
    /// it passes the threshold the offer panel opens for that slot. No offer at the chain's top level.
    void OnIsOpen_FreeUpdateGift(int _level, int _type);
    /// The free-upgrade counter of this run.
    int GetFreeUpdateCounter() const { return isOpen; }
    /// A gift box holding _level in the first free slot; nothing when the board is full.
    void OnCreateFestivalTurret(int _level);

    /// Per-frame automatic-mode check (real time, paused by the loading and unlock panels).
    void OnUpdate_IsAutomaticMode();
    /// One attempt: the earliest qualifying pair of the occupied list is merged.
    void OnAutomaticMode();
    /// Carries out the pair found (if any) and ends the attempt.
    void OnEndAutomaticMode();

    /// Starts the unlock sequence for a level just reached.
    void Open_UnlockAward(int _level);
    /// 0.5 s, then the unlock panel for the level.
    engine::Sequence IOpen_UnlockAward(int _level);

    // ---- field gifts: free box, advertisement gift queue, big box, UFO ----
    bool isAppearFreeGift = false; ///< a big gift box stands on the board; its timer waits
    bool isAppearUFO = false;      ///< a UFO is in the sky; its timer waits
    bool isCreateBox = false;      ///< boxes are being placed
    /// Pending advertisement gift boxes, each entry the level text of one box.
    std::vector<std::string> m_AdvertGift_list;
    engine::Weak<engine::GameObject> bigGiftObj; ///< the big gift box on the board, while there is one
    engine::Weak<engine::GameObject> ufoObj;     ///< the UFO in the sky, while there is one

    /// Per frame while the main screen is open: a free gift box once createGiftInterval seconds have
    /// passed since the saved "CreatGift" stamp.
    void OnUpdate_IsCreateGift();
    /// Drops one free box (stamping "CreatGift") or, with boxes queued, the first queued box.
    void OnCreateGift();
    /// Drains the advertisement queue into the free slots, in list order.
    void OnCreateGetGift();
    /// Queues one box per non-empty entry of the '/'-separated list, then drains.
    void Add_AdvertGift_List(const std::string& _levelIds);
    /// Per frame: the big gift box timer; with a full board the timer starts over.
    void OnUpdate_IsAppearFreeGift();
    /// Per frame: the UFO timer.
    void OnUpdate_IsAppearUFO();
    /// One free box per createGiftInterval seconds of offlineTime, at most one per free slot.
    void OnCreateOffLineGift(float offlineTime);
    void IsCreateBox_True() { isCreateBox = true; }
    void IsCreateBox_False() { isCreateBox = false; }
    /// The UFO was tapped: it goes, and the gift panel opens in its UFO form.
    void OnCatchUFO(engine::GameObject* ufo);

private:
    int isOpen = 0; ///< free-upgrade counter; in memory only, so every launch starts at 0
    void OnClearPick();
    void OnBoardCovered();
    void OnBoardPress();
    void OnBoardDrag();
    void OnBoardRelease();
    bool OnBoardDrop(Compound_Item& src, engine::GameObject& lifted);
    void OnBoardTap();
    void ShowCompoundPrompt();
    /// from's turret goes into target, which becomes the next level; raise lifts the mode's highest level.
    void OnMerge(Compound_Item& target, Compound_Item& from, engine::GameObject* turret, bool raise);
    void OnMergeRaise(int _level);
    void OnCompoundBurst(Compound_Item& target);
    engine::Sequence ICompoundBurst(engine::Weak<Compound_Item> target);
    engine::Ray ray{};
    engine::RaycastHit hit{};
    engine::Weak<engine::GameObject> clickTurretObj;
    glm::vec3 clickPos{0.0f};
    glm::vec3 dragGoal{0.0f};
    engine::Weak<Compound_Item> AutMode_StartObj;
    engine::Weak<Compound_Item> AutMode_EndObj;
    engine::Weak<engine::GameObject> AutMode_Obj;
    bool isHasAutModeObj = false;
    bool boardPress_ = false; ///< the touch under way began on the board, not on a panel

public:
    // ---- end of board section ----

private:
    engine::Sequence IStartNormalMode();
    uint64_t startSeq_ = 0; ///< the level sequence running, 0 when none
};

} // namespace game
