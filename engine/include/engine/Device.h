#pragma once
// The phone side of the game as a simulated device: a registry of Java classes by fully
// qualified name. Game code opens a class or creates an object of it and calls its methods
// with int, float, bool, text and array values; every call is recorded. A method answers as
// the phone would (the handler a class was given) or as a test scripts it (a fixed result,
// or a failure, as if the Java method threw). The Java side answers later by a named message
// with one text to a scene object: such answers wait in a queue and are delivered in the input
// step of a later frame, to the active object of that name (none there: dropped).
//
// A new runtime starts with a bare device (not Android, no classes but the notification one):
// the desktop program installs the simulated phone (SimulatedPhone.h), tests what they need.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One value passed to or returned by a Java method: Java null (or no result), String, int,
// boolean, float, String[] or int[].
using DeviceValue = std::variant<std::monostate, std::string, int, bool, float,
                                 std::vector<std::string>, std::vector<int>>;
using DeviceArgs = std::vector<DeviceValue>;

class Device;

// A method of a simulated class: the result, or none when the call fails (the Java method
// threw). A method without result returns std::monostate.
using DeviceMethod = std::function<std::optional<DeviceValue>(const DeviceArgs&, Device&)>;

struct DeviceClass {
    std::string name;
    // Creating an object of the class works (false: the constructor throws).
    bool constructible = true;
    // Methods by name; static and instance methods share the table.
    std::map<std::string, DeviceMethod> methods;
    // Scripted results and failures, read before `methods`.
    std::map<std::string, DeviceValue> scripted;
    std::map<std::string, bool> failing;

    // Convenience for tests: the method answers `result` from now on.
    void Answer(const std::string& method, DeviceValue result);
    // The method throws from now on (or works again).
    void Fail(const std::string& method, bool fail = true);
};

struct DeviceCall {
    std::string className;
    std::string method;
    DeviceArgs args;
    int object = 0;  // the object called, 0 for a static call
    bool failed = false;
    uint64_t frame = 0;
};

// A named message from the Java side to a scene object.
struct DeviceMessage {
    std::string object;
    std::string method;
    std::string text;
    uint64_t queuedAt = 0;  // frame in which it was queued
};

// A dialog the phone shows: a title, a message and buttons, each answering by a named message.
struct DeviceDialog {
    struct Button {
        std::string label;
        std::string object;
        std::string method;
        std::string value;
    };
    int id = 0;
    std::string kind;  // the class that showed it
    std::string title;
    std::string message;
    std::vector<Button> buttons;
    // Whether the back key closes it without an answer; a dialog the game waits on to go on
    // (the permission explanation) answers only by its buttons.
    bool cancelable = true;
};

class Device {
public:
    // A device holds the notification class from the start (the engine's notification
    // service, Notifications.h): "com.vellora.notification.local.LocalNotification".
    Device();

    // The device of the running runtime (empty until something is registered).
    static Device& Current();

    // Whether the game runs on Android (the simulated phone sets it).
    bool isAndroid = false;

    // ---- classes ----
    DeviceClass& Define(const std::string& className);  // adds an empty class or answers it
    DeviceClass* Find(const std::string& className);
    void Remove(const std::string& className);

    // ---- calls (the bridge of the game side) ----
    // Opens a class: false when there is none.
    bool HasClass(const std::string& className) const;
    // Creates an object: its id (> 0), or 0 when the class is missing or cannot be made.
    int NewObject(const std::string& className);
    std::optional<DeviceValue> CallStatic(const std::string& className, const std::string& method,
                                          const DeviceArgs& args);
    std::optional<DeviceValue> Call(int object, const std::string& method, const DeviceArgs& args);
    // The class of an object, empty for an unknown id.
    std::string ClassOf(int object) const;

    // ---- the record ----
    const std::vector<DeviceCall>& calls() const { return calls_; }
    std::vector<DeviceCall> CallsTo(const std::string& className,
                                    const std::string& method = "") const;
    void ClearCalls() { calls_.clear(); }

    // ---- answers by named message ----
    // Queues a message for a later frame.
    void SendMessage(const std::string& object, const std::string& method, const std::string& text);
    const std::vector<DeviceMessage>& pendingMessages() const { return messages_; }
    // Messages delivered so far, in order, with whether a receiver answered.
    struct Delivered {
        DeviceMessage message;
        bool received = false;
    };
    const std::vector<Delivered>& delivered() const { return delivered_; }

    // ---- dialogs shown by the phone ----
    // Shows a dialog: it stays open, the newest over the others, until a button of it is
    // pressed or it is closed (a window draws it and answers for the player; headless, a
    // test does). Answers its id.
    int ShowDialog(DeviceDialog dialog);
    const std::vector<DeviceDialog>& openDialogs() const { return dialogs_; }
    // The player pressed button `button` of dialog `id`: the dialog closes and that button's
    // message is queued. False when there is no such dialog or button.
    bool Press(int id, size_t button);
    // Presses the button of this label on the newest open dialog that has one.
    bool PressLabel(const std::string& label);
    // The player backed out of dialog `id`: it closes without an answer. False when it is
    // not open.
    bool Dismiss(int id);
    void CloseDialogs(const std::string& kind = "");

    // Process commands (exit, kill) recorded instead of ending the process.
    std::vector<std::string> processCommands;

private:
    void Deliver();
    std::optional<DeviceValue> Run(DeviceClass* cls, const std::string& className,
                                   const std::string& method, const DeviceArgs& args, int object);

    std::map<std::string, DeviceClass> classes_;
    std::map<int, std::string> objects_;
    int nextObject_ = 1;
    std::vector<DeviceCall> calls_;
    std::vector<DeviceMessage> messages_;
    std::vector<Delivered> delivered_;
    std::vector<DeviceDialog> dialogs_;
    int nextDialog_ = 1;
    int deliveryStep_ = 0;
};

// Reads a value as R: the value when it holds an R; none otherwise.
template <class R>
std::optional<R> DeviceValueAs(const DeviceValue& v) {
    if (const R* r = std::get_if<R>(&v)) return *r;
    return std::nullopt;
}

// Argument `i` read as R; R's default when it is missing or of another type.
template <class R>
R DeviceArg(const DeviceArgs& args, size_t i) {
    if (i < args.size())
        if (const R* r = std::get_if<R>(&args[i])) return *r;
    return R{};
}

}  // namespace engine
