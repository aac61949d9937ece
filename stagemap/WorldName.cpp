#include "stagemap/WorldName.h"

#include <array>

#include "ui/ShellLink.h"

std::string WorldNameLabel::Name(WorldManager::Mode world, bool japanese) {
    struct Names {
        const char* jp;
        const char* en;
    };
    // In the order of the world modes.
    static constexpr std::array<Names, 9> kNames = {{
        {"ノーマルワールド", "Normal World"},
        {"むずかしいワールド", "Difficult World"},
        {"イベントワールド", "Event World"},
        {"土日ワールド", "Weekend World"},
        {"月曜ワールド", "Monday World"},
        {"火曜ワールド", "Tuesday World"},
        {"水曜ワールド", "Wednesday World"},
        {"木曜ワールド", "Thursday World"},
        {"金曜ワールド", "Friday World"},
    }};
    const auto i = static_cast<size_t>(world);
    if (i >= kNames.size()) return {};
    return japanese ? kNames[i].jp : kNames[i].en;
}

// Every frame, so that a change of the world or of the language shows at once.
void WorldNameLabel::Update() {
    if (engine::UILabel* l = label.get())
        l->text = Name(WorldManager::worldMode, Language::IsJapanese(false));
}
