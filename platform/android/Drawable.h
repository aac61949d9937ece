#pragma once
// Dialog and menu icons: the ids of the Android platform's public drawables, as the plugin
// classes take them (an int, or its decimal text for the older bridges). Only the icons the
// game names are listed; `none` is no icon.
namespace Vell::Android::R {

enum class drawable : int {
    none = 0,
    alert_dark_frame = 17301504,
    alert_light_frame = 17301505,
    ic_dialog_alert = 17301543,
    ic_dialog_info = 17301659,
    dialog_holo_light_frame = 17301683,
};

}  // namespace Vell::Android::R

namespace Vellora::Android::R {

// The older library's icons: the same ids without `none`.
enum class drawable : int {
    alert_dark_frame = 17301504,
    alert_light_frame = 17301505,
    ic_dialog_alert = 17301543,
    ic_dialog_info = 17301659,
    dialog_holo_light_frame = 17301683,
};

}  // namespace Vellora::Android::R
