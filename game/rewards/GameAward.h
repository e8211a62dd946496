// The board controller's reward operations: reward cards, granting with flying icons, the award-box
// animation and the advertisement gift queue. Lives on the controller's object.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/resources/Resources.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
class UiImage;
} // namespace engine

namespace game {

/// Reward kinds: 0 gold, 1 jewels, 2 gold in offline-gold units, 3 advertisement gift boxes, 4 speed-up
/// seconds, 5 automatic-mode seconds, 6 double-gold seconds, 7 twice the advertisement gift boxes, 8 a
/// festival turret level, 9 double-damage seconds. Other kinds grant and show nothing. Positions of the
/// interface are canvas points (x, y; z unused) of the 1080 x 1920 reference canvas.
class GameAward : public engine::Behaviour {
public:
    /// The single instance, set on creation; nullptr when none.
    static GameAward* instance;

    /// Award icons indexed as the reward card reads them (0 gold, 1 jewel, 3 gift, 4-6 boosts, 7 gifts,
    /// 8 double damage); the festival list is used in the festival mode.
    std::vector<engine::Sprite> m_Award_Sprites;
    std::vector<engine::Sprite> m_Award_Sprites_2;
    /// Heaps of gold for doubled amounts: 0 normal mode, 1 festival mode.
    std::vector<engine::Sprite> m_MaxGold_Sprites;
    /// Flying-icon pictures: index 0-7 for kinds 0-7, 8 for kind 9.
    std::vector<engine::Sprite> m_AwardAnim_Sprites;
    /// Pictures that stand in for gold in the festival mode (one drawn per icon).
    std::vector<engine::Sprite> m_Candy_Sprites;
    /// The interface layer the icons fly in (a full-screen element whose origin is the canvas origin).
    engine::GameObject* m_Fly_Tra = nullptr;
    float iconSize = 110; ///< canvas units

    void Awake() override;
    void OnDestroy() override;

    /// Fills a reward card: icon and "+ " amount text (kind 8: the turret's icon and name); every kind 0-9
    /// shows something.
    void OnShowAward_0(engine::UiImage* _img, engine::Text* _text, int type, const std::string& num) const;
    /// Grants one reward: icons fly from startPos to the kind's counter, the credit follows 0.7 s later
    /// (kind 8 at once, without icons).
    void OnAddAwardAnim(int type, const std::string& num, glm::vec3 startPos);
    /// Grants several rewards: all icons at once, one wait of 0.7 s, then every credit in list order.
    /// Kind 8 has no effect here. Lists of unequal length are cut to the shortest.
    void OnAddAwardAnim_4(const std::vector<int>& types, const std::vector<std::string>& nums,
                          const std::vector<glm::vec3>& startPoss);
    /// Only the animation: icons fly from the main screen into endPos; nothing is credited.
    void OnAddAwardBoxAnim(int type, const std::string& num, glm::vec3 endPos);
    /// Kind 7: two gift boxes per entry of the top record's advertGiftLevels.
    void OnAdvertAward_Gift_2();
    /// Queues one gift box per non-empty entry of the '/'-separated level list on the controller's queue.
    void Add_AdvertGift_List(const std::string& levelIds);
    /// The credit step of one reward, as the kind says.
    void Credit(int type, const std::string& num);

    /// Gold arriving for the player: through the bottom bar (which shows it) when the bar exists, else
    /// at once; either way it is credited by UI_Bottom::CreditGold.
    static void AddGoldThroughBar(uint64_t gold);
    /// The top record's advertGiftLevels for the current mode ("" when there is none).
    static std::string GetAdvertGiftLevels();
    /// The centre of an interface element in canvas units (z 0); (0, 0, 0) for a non-interface object.
    static glm::vec3 UiPoint(const engine::GameObject& obj);
    /// Where the icons of a kind fly to (the counter or boost button); false for kinds without icons.
    static bool GetTarget(int type, glm::vec3& out);
    /// count icons of a kind flying from one canvas point to another (nothing credited); count < 0
    /// takes the kind's usual number.
    void FlyIcons(int type, glm::vec3 from, glm::vec3 to, int count = -1);
    /// Runs credit after delay seconds on this object, which is never hidden: a reward already paid
    /// for lands even when the panel that showed it closes first.
    void CreditLater(float delay, std::function<void()> credit);

private:
    void StartIcons(int type, glm::vec3 from, glm::vec3 to);
    engine::Sequence IOnAddAwardAnim(int type, std::string num);
    engine::Sequence IOnAddAwardAnim_4(std::vector<int> types, std::vector<std::string> nums);
    engine::Sequence IOnAddAwardBoxAnim();
    engine::Sequence ICreditLater(float delay, std::function<void()> credit);
};

} // namespace game
