#pragma once
// Dialog and menu icons: the ids of the Android platform's public drawables, as the plugin
// classes take them (an int, or its decimal text for the older bridges). Only the icons the
// game names are listed; `none` is no icon.
#define VELL_ANDROID_DRAWABLES(X)  \
    X(alert_dark_frame, 17301504)  \
    X(alert_light_frame, 17301505) \
    X(ic_dialog_alert, 17301543)   \
    X(ic_dialog_info, 17301659)    \
    X(dialog_holo_light_frame, 17301683)
#define VELL_ANDROID_DRAWABLE(name, id) name = id,

namespace Vell::Android::R {

enum class drawable : int { none = 0, VELL_ANDROID_DRAWABLES(VELL_ANDROID_DRAWABLE) };

}  // namespace Vell::Android::R

namespace Vellora::Android::R {

// The older library's icons: the same ids without `none`.
enum class drawable : int { VELL_ANDROID_DRAWABLES(VELL_ANDROID_DRAWABLE) };

}  // namespace Vellora::Android::R

#undef VELL_ANDROID_DRAWABLE
