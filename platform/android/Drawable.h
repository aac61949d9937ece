/*
 * Keeps the icon ids in a single macro table that is expanded three times: into the enum for the
 * newer bridges, into a constant that counts the rows, and into the enum for the older bridges. A
 * row added to the table therefore reaches both enums and the count together, and they cannot
 * drift apart. The values are written out because they must equal the platform's numbers. They are
 * not fully consecutive: 17301661 is followed by 17301668, so the span of 180 numbers holds 174
 * rows. The table macro stays defined for files that include this one, while the two helper macros
 * are removed after use.
 */
#pragma once
// Dialog and menu icons: the ids of the Android platform's public drawables (android.R.drawable,
// all 174 of them, alert_dark_frame 17301504 to dialog_holo_light_frame 17301683), as the plugin
// classes take them (an int, or its decimal text for the older bridges); `none` is no icon.
// The default icon of every dialog is ic_dialog_alert.
#define VELL_ANDROID_DRAWABLES(X)                    \
    X(alert_dark_frame, 17301504)                    \
    X(alert_light_frame, 17301505)                   \
    X(arrow_down_float, 17301506)                    \
    X(arrow_up_float, 17301507)                      \
    X(btn_default, 17301508)                         \
    X(btn_default_small, 17301509)                   \
    X(btn_dropdown, 17301510)                        \
    X(btn_minus, 17301511)                           \
    X(btn_plus, 17301512)                            \
    X(btn_radio, 17301513)                           \
    X(btn_star, 17301514)                            \
    X(btn_star_big_off, 17301515)                    \
    X(btn_star_big_on, 17301516)                     \
    X(button_onoff_indicator_on, 17301517)           \
    X(button_onoff_indicator_off, 17301518)          \
    X(checkbox_off_background, 17301519)             \
    X(checkbox_on_background, 17301520)              \
    X(dialog_frame, 17301521)                        \
    X(divider_horizontal_bright, 17301522)           \
    X(divider_horizontal_textfield, 17301523)        \
    X(divider_horizontal_dark, 17301524)             \
    X(divider_horizontal_dim_dark, 17301525)         \
    X(edit_text, 17301526)                           \
    X(btn_dialog, 17301527)                          \
    X(editbox_background, 17301528)                  \
    X(editbox_background_normal, 17301529)           \
    X(editbox_dropdown_dark_frame, 17301530)         \
    X(editbox_dropdown_light_frame, 17301531)        \
    X(gallery_thumb, 17301532)                       \
    X(ic_delete, 17301533)                           \
    X(ic_lock_idle_charging, 17301534)               \
    X(ic_lock_idle_lock, 17301535)                   \
    X(ic_lock_idle_low_battery, 17301536)            \
    X(ic_media_ff, 17301537)                         \
    X(ic_media_next, 17301538)                       \
    X(ic_media_pause, 17301539)                      \
    X(ic_media_play, 17301540)                       \
    X(ic_media_previous, 17301541)                   \
    X(ic_media_rew, 17301542)                        \
    X(ic_dialog_alert, 17301543)                     \
    X(ic_dialog_dialer, 17301544)                    \
    X(ic_dialog_email, 17301545)                     \
    X(ic_dialog_map, 17301546)                       \
    X(ic_input_add, 17301547)                        \
    X(ic_input_delete, 17301548)                     \
    X(ic_input_get, 17301549)                        \
    X(ic_lock_idle_alarm, 17301550)                  \
    X(ic_lock_lock, 17301551)                        \
    X(ic_lock_power_off, 17301552)                   \
    X(ic_lock_silent_mode, 17301553)                 \
    X(ic_lock_silent_mode_off, 17301554)             \
    X(ic_menu_add, 17301555)                         \
    X(ic_menu_agenda, 17301556)                      \
    X(ic_menu_always_landscape_portrait, 17301557)   \
    X(ic_menu_call, 17301558)                        \
    X(ic_menu_camera, 17301559)                      \
    X(ic_menu_close_clear_cancel, 17301560)          \
    X(ic_menu_compass, 17301561)                     \
    X(ic_menu_crop, 17301562)                        \
    X(ic_menu_day, 17301563)                         \
    X(ic_menu_delete, 17301564)                      \
    X(ic_menu_directions, 17301565)                  \
    X(ic_menu_edit, 17301566)                        \
    X(ic_menu_gallery, 17301567)                     \
    X(ic_menu_help, 17301568)                        \
    X(ic_menu_info_details, 17301569)                \
    X(ic_menu_manage, 17301570)                      \
    X(ic_menu_mapmode, 17301571)                     \
    X(ic_menu_month, 17301572)                       \
    X(ic_menu_more, 17301573)                        \
    X(ic_menu_my_calendar, 17301574)                 \
    X(ic_menu_mylocation, 17301575)                  \
    X(ic_menu_myplaces, 17301576)                    \
    X(ic_menu_preferences, 17301577)                 \
    X(ic_menu_recent_history, 17301578)              \
    X(ic_menu_report_image, 17301579)                \
    X(ic_menu_revert, 17301580)                      \
    X(ic_menu_rotate, 17301581)                      \
    X(ic_menu_save, 17301582)                        \
    X(ic_menu_search, 17301583)                      \
    X(ic_menu_send, 17301584)                        \
    X(ic_menu_set_as, 17301585)                      \
    X(ic_menu_share, 17301586)                       \
    X(ic_menu_slideshow, 17301587)                   \
    X(ic_menu_today, 17301588)                       \
    X(ic_menu_upload, 17301589)                      \
    X(ic_menu_upload_you_tube, 17301590)             \
    X(ic_menu_view, 17301591)                        \
    X(ic_menu_week, 17301592)                        \
    X(ic_menu_zoom, 17301593)                        \
    X(ic_notification_clear_all, 17301594)           \
    X(ic_notification_overlay, 17301595)             \
    X(ic_partial_secure, 17301596)                   \
    X(ic_popup_disk_full, 17301597)                  \
    X(ic_popup_reminder, 17301598)                   \
    X(ic_popup_sync, 17301599)                       \
    X(ic_search_category_default, 17301600)          \
    X(ic_secure, 17301601)                           \
    X(list_selector_background, 17301602)            \
    X(menu_frame, 17301603)                          \
    X(menu_full_frame, 17301604)                     \
    X(menuitem_background, 17301605)                 \
    X(picture_frame, 17301606)                       \
    X(presence_away, 17301607)                       \
    X(presence_busy, 17301608)                       \
    X(presence_invisible, 17301609)                  \
    X(presence_offline, 17301610)                    \
    X(presence_online, 17301611)                     \
    X(progress_horizontal, 17301612)                 \
    X(progress_indeterminate_horizontal, 17301613)   \
    X(radiobutton_off_background, 17301614)          \
    X(radiobutton_on_background, 17301615)           \
    X(spinner_background, 17301616)                  \
    X(spinner_dropdown_background, 17301617)         \
    X(star_big_on, 17301618)                         \
    X(star_big_off, 17301619)                        \
    X(star_on, 17301620)                             \
    X(star_off, 17301621)                            \
    X(stat_notify_call_mute, 17301622)               \
    X(stat_notify_chat, 17301623)                    \
    X(stat_notify_error, 17301624)                   \
    X(stat_notify_more, 17301625)                    \
    X(stat_notify_sdcard, 17301626)                  \
    X(stat_notify_sdcard_usb, 17301627)              \
    X(stat_notify_sync, 17301628)                    \
    X(stat_notify_sync_noanim, 17301629)             \
    X(stat_notify_voicemail, 17301630)               \
    X(stat_notify_missed_call, 17301631)             \
    X(stat_sys_data_bluetooth, 17301632)             \
    X(stat_sys_download, 17301633)                   \
    X(stat_sys_download_done, 17301634)              \
    X(stat_sys_headset, 17301635)                    \
    X(stat_sys_phone_call, 17301636)                 \
    X(stat_sys_phone_call_forward, 17301637)         \
    X(stat_sys_phone_call_on_hold, 17301638)         \
    X(stat_sys_speakerphone, 17301639)               \
    X(stat_sys_upload, 17301640)                     \
    X(stat_sys_upload_done, 17301641)                \
    X(stat_sys_warning, 17301642)                    \
    X(status_bar_item_app_background, 17301643)      \
    X(status_bar_item_background, 17301644)          \
    X(sym_action_call, 17301645)                     \
    X(sym_action_chat, 17301646)                     \
    X(sym_action_email, 17301647)                    \
    X(sym_call_incoming, 17301648)                   \
    X(sym_call_missed, 17301649)                     \
    X(sym_call_outgoing, 17301650)                   \
    X(sym_def_app_icon, 17301651)                    \
    X(sym_contact_card, 17301652)                    \
    X(title_bar, 17301653)                           \
    X(toast_frame, 17301654)                         \
    X(zoom_plate, 17301655)                          \
    X(screen_background_dark, 17301656)              \
    X(screen_background_light, 17301657)             \
    X(bottom_bar, 17301658)                          \
    X(ic_dialog_info, 17301659)                      \
    X(ic_menu_sort_alphabetically, 17301660)         \
    X(ic_menu_sort_by_size, 17301661)                \
    X(ic_btn_speak_now, 17301668)                    \
    X(dark_header, 17301669)                         \
    X(title_bar_tall, 17301670)                      \
    X(stat_sys_vp_phone_call, 17301671)              \
    X(stat_sys_vp_phone_call_on_hold, 17301672)      \
    X(screen_background_dark_transparent, 17301673)  \
    X(screen_background_light_transparent, 17301674) \
    X(stat_notify_sdcard_prepare, 17301675)          \
    X(presence_video_away, 17301676)                 \
    X(presence_video_busy, 17301677)                 \
    X(presence_video_online, 17301678)               \
    X(presence_audio_away, 17301679)                 \
    X(presence_audio_busy, 17301680)                 \
    X(presence_audio_online, 17301681)               \
    X(dialog_holo_dark_frame, 17301682)              \
    X(dialog_holo_light_frame, 17301683)
// Turns one table row into one enumerator, so X(ic_delete, 17301533) becomes "ic_delete =
// 17301533,". The comma belongs to the macro because the rows follow each other without
// separators; the one left after the last row is allowed in an enum. It must stay defined until
// the second enum below has been built. The counting macro takes the same two arguments but
// ignores them and yields "+1", so the constant reads 0 +1 +1 and so on, one step per row.
#define VELL_ANDROID_DRAWABLE(name, id) name = id,

namespace Vell::Android::R {

// A scoped enum does not convert to int by itself, so callers cast before sending:
// static_cast<int>(drawable::ic_dialog_alert) gives 17301543. The enum of the same name in the
// older namespace is a separate type, and the two do not mix without a cast even though their
// numbers agree. `none` is 0, outside the table's range, and is written before the expansion so
// that the count leaves it out. The menu code sends `none` as an empty text rather than "0"; the
// older dialogs, whose enum lacks it, use an empty optional and send "0". Never renumber a row to
// close the gap, since the number itself is what Java receives.
enum class drawable : int { none = 0, VELL_ANDROID_DRAWABLES(VELL_ANDROID_DRAWABLE) };

// The number of icons of the table (without `none`).
inline constexpr int kDrawableCount = 0
#define VELL_ANDROID_DRAWABLE_COUNT(name, id) +1
    VELL_ANDROID_DRAWABLES(VELL_ANDROID_DRAWABLE_COUNT);
#undef VELL_ANDROID_DRAWABLE_COUNT

}  // namespace Vell::Android::R

namespace Vellora::Android::R {

// The older library's icons: the same ids without `none`.
enum class drawable : int { VELL_ANDROID_DRAWABLES(VELL_ANDROID_DRAWABLE) };

}  // namespace Vellora::Android::R

#undef VELL_ANDROID_DRAWABLE
