// Pictures of the settings, ranking, record and account screens.
#include "app/render/Art.h"

namespace render {

const std::vector<ArtRow>& ArtAccountTable() {
    using K = ArtKind;
    static const std::vector<ArtRow> rows = {
        {"bt_setting", K::Button, "設定", "SETTINGS", 0x607080},
        {"bt_language", K::Button, "日本語", "English", 0x3F7FBF},
        {"bt_privacy_policy", K::Button, "プライバシーポリシー", "PRIVACY POLICY", 0x707880},
        {"bt_frame", K::Frame, "", "", 0x3F7FBF},
        {"check_box", K::Frame, "", "", 0x506070},
        {"icon_check", K::Badge, "✓", "✓", 0xE02040},
        {"icon_gear", K::Badge, "▼", "▼", 0x607080},
        {"frame_level_list", K::Frame, "", "", 0x304050},
    };
    return rows;
}

}  // namespace render
