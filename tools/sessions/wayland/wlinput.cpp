// One virtual pointer and one virtual keyboard on a wlroots compositor, held
// for as long as this program runs: a press and its release reach the same
// device, and programs find the keyboard on the seat from their start, so
// that no key goes to a program still binding a new keyboard. Reads commands
// from standard input, one a line, and answers each with "ok" once the
// compositor has handled it:
//   move X Y       absolute position in layout coordinates (fractions allowed)
//   press B        B: 1 left, 2 middle, 3 right
//   release B
//   key K          the Linux input code K pressed and released
//   layout W H     the layout's new size in logical pixels (after a change of scale)
// Arguments: the layout's width and height in logical pixels.
//
// Debian 12 ships no protocol files for wlr-virtual-pointer-unstable-v1 nor
// virtual-keyboard-unstable-v1, so their interfaces (version 1) are declared
// here by hand.
#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

const wl_interface *noTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};

// Requests of zwlr_virtual_pointer_v1, in protocol order (opcodes 0 to 8).
const wl_message pointerRequests[] = {
    {"motion", "uff", noTypes},   {"motion_absolute", "uuuuu", noTypes},
    {"button", "uuu", noTypes},   {"axis", "uuf", noTypes},
    {"frame", "", noTypes},       {"axis_source", "u", noTypes},
    {"axis_stop", "uu", noTypes}, {"axis_discrete", "uufi", noTypes},
    {"destroy", "", noTypes},
};
constexpr uint32_t MotionAbsolute = 1;
constexpr uint32_t Button = 2;
constexpr uint32_t Frame = 4;
constexpr uint32_t Destroy = 8;

const wl_interface pointerInterface = {"zwlr_virtual_pointer_v1", 1, 9, pointerRequests, 0, nullptr};

const wl_interface *createTypes[] = {&wl_seat_interface, &pointerInterface};
// Requests of zwlr_virtual_pointer_manager_v1 (opcodes 0 and 1).
const wl_message managerRequests[] = {
    {"create_virtual_pointer", "?on", createTypes},
    {"destroy", "", noTypes},
};
constexpr uint32_t CreateVirtualPointer = 0;

const wl_interface managerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 2, managerRequests, 0, nullptr};

// Requests of zwp_virtual_keyboard_v1 (opcodes 0 to 3).
const wl_message keyboardRequests[] = {
    {"keymap", "uhu", noTypes},
    {"key", "uuu", noTypes},
    {"modifiers", "uuuu", noTypes},
    {"destroy", "", noTypes},
};
constexpr uint32_t Keymap = 0;
constexpr uint32_t Key = 1;
constexpr uint32_t KeyboardDestroy = 3;

const wl_interface keyboardInterface = {"zwp_virtual_keyboard_v1", 1, 4, keyboardRequests, 0, nullptr};

const wl_interface *createKeyboardTypes[] = {&wl_seat_interface, &keyboardInterface};
// Requests of zwp_virtual_keyboard_manager_v1 (opcode 0).
const wl_message keyboardManagerRequests[] = {
    {"create_virtual_keyboard", "on", createKeyboardTypes},
};
constexpr uint32_t CreateVirtualKeyboard = 0;

const wl_interface keyboardManagerInterface
    = {"zwp_virtual_keyboard_manager_v1", 1, 1, keyboardManagerRequests, 0, nullptr};

// An American layout, resolved by the compositor's xkbcommon from the
// system's XKB data; passed as a string with its terminating zero.
constexpr char KeymapText[] = "xkb_keymap {\n"
                              "  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
                              "  xkb_types { include \"complete\" };\n"
                              "  xkb_compat { include \"complete\" };\n"
                              "  xkb_symbols { include \"pc+us+inet(evdev)\" };\n"
                              "};\n";
constexpr uint32_t KeymapFormatXkbV1 = 1;

// Linux input event codes of the buttons.
constexpr uint32_t ButtonLeft = 0x110;
constexpr uint32_t ButtonRight = 0x111;
constexpr uint32_t ButtonMiddle = 0x112;

// Positions go out as fractions of the layout, in steps of 1/256 pixel.
constexpr uint32_t Subpixels = 256;

struct Globals {
    wl_proxy *manager = nullptr;
    wl_proxy *keyboardManager = nullptr;
    wl_seat *seat = nullptr;
};

void global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    auto *globals = static_cast<Globals *>(data);
    if (std::strcmp(interface, managerInterface.name) == 0 && !globals->manager)
        globals->manager = static_cast<wl_proxy *>(wl_registry_bind(registry, name, &managerInterface, 1));
    else if (std::strcmp(interface, keyboardManagerInterface.name) == 0 && !globals->keyboardManager)
        globals->keyboardManager
            = static_cast<wl_proxy *>(wl_registry_bind(registry, name, &keyboardManagerInterface, 1));
    else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
}

void globalRemove(void *, wl_registry *, uint32_t)
{ }

const wl_registry_listener registryListener = {global, globalRemove};

uint32_t buttonCode(int button)
{
    switch (button) {
    case 2:
        return ButtonMiddle;
    case 3:
        return ButtonRight;
    default:
        return ButtonLeft;
    }
}

uint32_t subpixels(double position, uint32_t extent)
{
    const double clamped = std::fmin(std::fmax(position, 0.0), static_cast<double>(extent));
    return static_cast<uint32_t>(std::lround(clamped * Subpixels));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LAYOUT_WIDTH LAYOUT_HEIGHT\n", argv[0]);
        return 2;
    }
    auto width = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
    auto height = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));

    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "wlinput: no Wayland compositor to connect to\n");
        return 1;
    }
    Globals globals;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.manager) {
        std::fprintf(stderr, "wlinput: the compositor offers no zwlr_virtual_pointer_manager_v1\n");
        return 1;
    }
    if (!globals.keyboardManager || !globals.seat) {
        std::fprintf(stderr, "wlinput: the compositor offers no zwp_virtual_keyboard_manager_v1 or no seat\n");
        return 1;
    }
    wl_proxy *pointer
        = wl_proxy_marshal_flags(globals.manager, CreateVirtualPointer, &pointerInterface, 1, 0, globals.seat, nullptr);
    wl_proxy *keyboard = wl_proxy_marshal_flags(globals.keyboardManager, CreateVirtualKeyboard, &keyboardInterface, 1,
                                                0, globals.seat, nullptr);
    const int keymap = memfd_create("keymap", MFD_CLOEXEC);
    if (keymap < 0 || write(keymap, KeymapText, sizeof KeymapText) != static_cast<ssize_t>(sizeof KeymapText)) {
        std::fprintf(stderr, "wlinput: cannot write the keymap\n");
        return 1;
    }
    wl_proxy_marshal_flags(keyboard, Keymap, nullptr, 1, 0, KeymapFormatXkbV1, keymap,
                           static_cast<uint32_t>(sizeof KeymapText));
    close(keymap);
    if (wl_display_roundtrip(display) < 0)
        return 1;
    std::cout << "ready" << std::endl;

    uint32_t time = 0; // milliseconds; only its order matters
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        time += 10;
        if (command == "move") {
            double x = 0;
            double y = 0;
            words >> x >> y;
            wl_proxy_marshal_flags(pointer, MotionAbsolute, nullptr, 1, 0, time, subpixels(x, width),
                                   subpixels(y, height), width * Subpixels, height * Subpixels);
        } else if (command == "press" || command == "release") {
            int button = 1;
            words >> button;
            wl_proxy_marshal_flags(pointer, Button, nullptr, 1, 0, time, buttonCode(button),
                                   command == "press" ? WL_POINTER_BUTTON_STATE_PRESSED
                                                      : WL_POINTER_BUTTON_STATE_RELEASED);
        } else if (command == "key") {
            uint32_t code = 0;
            words >> code;
            wl_proxy_marshal_flags(keyboard, Key, nullptr, 1, 0, time, code, WL_KEYBOARD_KEY_STATE_PRESSED);
            time += 10;
            wl_proxy_marshal_flags(keyboard, Key, nullptr, 1, 0, time, code, WL_KEYBOARD_KEY_STATE_RELEASED);
            if (wl_display_roundtrip(display) < 0)
                return 1;
            std::cout << "ok" << std::endl;
            continue;
        } else if (command == "layout") {
            words >> width >> height;
            std::cout << "ok" << std::endl;
            continue;
        } else {
            std::cout << "unknown" << std::endl;
            continue;
        }
        wl_proxy_marshal_flags(pointer, Frame, nullptr, 1, 0);
        if (wl_display_roundtrip(display) < 0)
            return 1;
        std::cout << "ok" << std::endl;
    }

    wl_proxy_marshal_flags(pointer, Destroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
    wl_proxy_marshal_flags(keyboard, KeyboardDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
