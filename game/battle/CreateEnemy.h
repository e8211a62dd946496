// The enemy spawner: turns the current level's record into a wave and reports the win.
#pragma once
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct LevelData;

class CreateEnemy : public engine::Behaviour {
public:
    /// The single instance, set on creation; nullptr when none.
    static CreateEnemy* instance;

    glm::vec3 startPos{0.0f, 0.0f, 6.3f};  ///< spawn point (scene); y and z of every released enemy
    glm::vec2 Random_PosX{-2.5f, 2.5f};    ///< x range of released enemies (scene)
    glm::vec2 sceneScopeZ{-6.3f, 6.3f};    ///< x: the wall line

    std::vector<int> enemyID_List; ///< enemy kinds of the ordinary wave (EnemyData ids)
    std::vector<std::string> enemyName_List; ///< their pool template names, same order
    std::vector<std::pair<int, int>> enemyOdds_Dic; ///< entry index -> cumulative weight, in order
    int enemyOdds = 0; ///< sum of the weights in enemyOdds_Dic
    float enemyInterval = 2; ///< seconds of battle time between ordinary groups
    glm::ivec2 enemyScope{1, 3}; ///< group size range [x, y)
    int enemySum = 0; ///< ordinary enemies in the level
    int curEnemy = 0; ///< ordinary enemies released so far

    std::vector<int> bossIDList; ///< boss kinds (EnemyData ids)
    std::vector<std::string> bossNameList; ///< their pool template names, same order
    std::vector<std::pair<int, int>> bossOddsDic; ///< entry index -> cumulative weight, in order
    int bossOdds = 0; ///< sum of the weights in bossOddsDic
    float bossInterval = 2; ///< seconds of battle time between boss groups
    glm::ivec2 bossScope{1, 3}; ///< boss group size range [x, y)
    int bossSum = 0; ///< bosses in the level
    int curBoss = 0; ///< bosses released so far
    bool isBoss = false; ///< the level is a boss level

    float curTime = 0;     ///< seconds of battle time to the next release
    bool isCreate = false; ///< releasing
    bool isStart = false;  ///< set while Init runs

    void Awake() override;
    void OnDestroy() override;
    /// Release step, then the win test.
    void FixedUpdate() override;

    /// Prepares the wave of the mode's current level.
    void Init();
    /// The record the level L plays (past the table: a random ordinary or boss record); nullptr when the
    /// table has none to offer (logged).
    static const LevelData* ChooseLevelData(int L);

private:
    void OnCreateEnemy();
    engine::Sequence IOnCreateBoss();
    void SpawnOne(const std::vector<int>& ids, const std::vector<std::string>& names,
                  const std::vector<std::pair<int, int>>& dic, int odds, float x, const char* what);
    static void LoadKinds(const std::string& ids, const std::string& odds, int levelNo, const char* field,
                          std::vector<int>& idList, std::vector<std::string>& nameList,
                          std::vector<std::pair<int, int>>& dic, int& total);

    unsigned wave_ = 0; ///< raised by Init so that a boss release of an abandoned level stops
};

} // namespace game
