// The pictures of the advert pieces: the rewarded video's button, gauge and stand-in, the
// more-apps icon, the advert button's cats and the share buttons.
#include "app/render/Art.h"

namespace render {

const std::vector<ArtRow>& AdvertArtRows() {
    using K = ArtKind;
    static const std::vector<ArtRow> rows = {
        {"bt_video", K::Button, "動画でライフ", "WATCH VIDEO", 0xD04A8A},
        {"bt_ok", K::Button, "OK", "OK", 0x2E9E4F},
        {"heart_gauge", K::Icon, "", "", 0xE03050},
        {"video_standin", K::Background, "", "", 0x202830},
        {"icon_more", K::Badge, "アプリ", "APPS", 0x3F7FBF},
        {"icon_more_app", K::Badge, "NEW", "NEW", 0xE08020},
        {"ad_cat*", K::Badge, "ねこ", "CAT", 0xF0A040},
        // The share buttons: their captions are labels of their own.
        {"bt_share_twitter", K::Frame, "", "", 0x8CCFF5},
        {"bt_share_line", K::Frame, "", "", 0x8EE0AE},
        {"bt_tweet", K::Button, "つぶやく", "TWEET", 0x1D8FD8},
    };
    return rows;
}

}  // namespace render
