// What the two gift-offer panels share: the weighted draw from a gift list, the item's picture and
// description, and the claim buttons a gift allows.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Text;
class UiImage;
} // namespace engine

namespace game {

struct FreeGiftData;

class GiftOffer {
public:
    /// Gift index -> running sum of weights, in list order; odds is the total.
    static void BuildOdds(const std::vector<FreeGiftData>& gifts, std::vector<std::pair<int, int>>& itemDic, int& odds);
    /// The first index whose running sum exceeds a draw from [0, odds); -1 when nothing can be drawn.
    static int Draw(const std::vector<std::pair<int, int>>& itemDic, int odds);
    /// The text that stands for "%n" in a gift's description ("" for a kind without one).
    static std::string AmountText(int type, const std::string& num);
    /// The gift's picture and description ("%n" filled); a kind without a picture hides the image.
    static void ShowItem(engine::UiImage* img, engine::Text* info, int type, const std::string& num, const std::string& infoKey);
    /// Shows the claim buttons drawType allows (the jewel price on the jewel button's child 0) and lines
    /// the shown ones up side by side around the centre of the row.
    static void SetButtons(engine::GameObject* draw, engine::GameObject* freeBuy, engine::GameObject* jewelBuy, int drawType,
                           int jewelPrice);
    /// Placement name of the advertisement that pays a gift of the kind.
    static std::string AdvertName(int type) { return "BigGift/giftType_" + std::to_string(type); }
    /// Asks for the advertisement that pays a gift of the kind; onPaid runs once it has paid.
    static void ClaimForAdvert(int type, std::function<void()> onPaid);
    /// Pays jewelPrice through the top bar and, when that succeeds, reports it and runs onPaid.
    static void ClaimForJewels(int jewelPrice, const std::function<void()>& onPaid);
};

} // namespace game
