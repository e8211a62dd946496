// The battle controller: a level's life from the start of a mode to its win or loss, the game speed
// and the registries of the merge board's reserve slots.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resources/Resources.h"
#include "game/battle/GameState.h"

#include <glm/glm.hpp>
#include <vector>

namespace game {

class Compound_Item;

class Game : public engine::Behaviour {
public:
    /// The single instance, set on creation; nullptr when none.
    static Game* instance;

    GameState gameState = GameState::Init;
    float GameSpeed = 1;  ///< factor on battle time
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
    float freeGiftTime;
    float UFOTime;
    float automaticModeTime;
    float itemScope = 0.5f;
    float deleteScope = 1;

    // Scene content: templates held by the controller (nullptr when the scene has none).
    const engine::Template* m_CritEffect = nullptr; ///< shown on an enemy by a critical hit
    const engine::Template* m_GoldDrop = nullptr;   ///< one coin of a kill (spawned from the pool)
    const engine::Template* m_SuccessGift = nullptr; ///< the win gift box
    const engine::Template* m_GiftBox_0 = nullptr;   ///< slot gift box holding turret levels
    const engine::Template* m_GiftBox_1 = nullptr;   ///< the big gift box

    /// World positions of the board slots, each once, in slot order.
    std::vector<glm::vec3> turretPosList;
    /// Reserve slots holding a turret or a gift box, in the order they entered.
    std::vector<engine::Weak<Compound_Item>> m_HasTurretItem_List;
    /// Empty reserve slots, in the order they entered; the first is the first free slot.
    std::vector<engine::Weak<Compound_Item>> m_NoHasTurretItem_List;

    Game();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Enters the mode and starts its current level.
    void OnGameMode(int _mode);
    /// Starts the level sequence for the current saved level.
    void OnStartGame();
    /// Starts the win sequence unless the state is Result.
    void OnGame_Win();
    /// Starts the loss sequence unless the state is Result.
    void OnGame_Fail();
    /// Frame time x GameSpeed, seconds.
    float GetDeltaTime() const;
    /// GameSpeed = steedUpVar while saved speed-up time remains, else 1.
    void OnInit_GameSpeed();
    void SetGameSpeed(float _speed);
    /// Freezes the battle (GameSpeed 0) without freezing the interface.
    void OnStopGame();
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

    engine::Sequence IOnStartGame();
    engine::Sequence IOnGame_Win();
    engine::Sequence IOnGame_Fail();

private:
    engine::Sequence IStartNormalMode();
};

} // namespace game
