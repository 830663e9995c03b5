#pragma once
// Language codes, colour parsing, network reachability, quitting, and creating objects of a
// class chosen by its name.
//
// Creating by name: a class derives from og::Creatable (directly or through its base) and
// registers itself in its own .cpp, inside its namespace:
//
//     OG_REGISTER_CLASS(IdleState);
//
// The game library is static, so the linker keeps a .cpp only when some other linked code
// refers to it. A class that is only ever created by name must therefore be anchored by its
// user, with one line per class in the user's .cpp (same namespace as the class):
//
//     OG_LINK_CLASS(IdleState);

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/PopupData.h"
#include "engine/app/Application.h"
#include "engine/core/Math.h"
#include "util/LangType.h"

namespace engine {
class Grid;
class Panel;
class SceneObject;
class Transform;
class UiRoot;
class UiTexture;
}  // namespace engine

namespace og {

// Base of every class that can be created by its name.
class Creatable {
public:
    virtual ~Creatable() = default;
};

class CommonUtil {
public:
    using Factory = std::function<std::unique_ptr<Creatable>()>;

    // Kr for a Korean device, En for every other language.
    static LangType GetLangType(engine::SystemLanguage language);
    // "kr" for Kr, "en" for every other value.
    static std::string GetLangString(LangType langType);
    // Kr for exactly "kr" (case-sensitive), En for every other text.
    static LangType GetLangType(std::string_view langString);

    // "RRGGBB" (either letter case; characters after the sixth ignored) as an opaque colour;
    // "" gives white. Throws std::invalid_argument for fewer than six characters or a
    // non-hexadecimal one among the first six (no sign, no spaces, no '#').
    static engine::Color ConvertHexToColor(std::string_view hexStr);

    // A table list written as one text of ","-separated pieces; "" gives an empty list.
    // Spaces (U+0020 only) are cut from both ends of the whole text, then it is split at
    // every ",". T = std::string keeps each piece as written; T = int parses each as a 32-bit
    // integer (white space around it and a leading sign allowed) and throws
    // std::invalid_argument for a piece that is not one, the empty piece included.
    template <class T>
    static std::vector<T> ConvertStrToList(std::string_view arrStr);

    // Whether the device reports any network reachability; makes no request.
    static bool ConnectingInternet();
    // Asks the engine to quit after the current frame.
    static void Exit();
    // Shows a floating label of `labelTemplateName` with `text` over `ownerTf` on the game
    // manager's label pool; nothing without a manager.
    static void AddDamageLabelEffect(std::string_view labelTemplateName, const std::string& text,
                                     engine::Transform* ownerTf, engine::Color color);
    // Pauses the editor; the game has none, so it does nothing.
    static void EditorPause() {}

    // The first enabled UI root whose object is named exactly "UI Root"; null when none.
    static engine::UiRoot* GetUiRoot();
    // Makes `child` a child of the grid's object at local position zero and scale one.
    static void AddGridChild(engine::SceneObject& child, engine::Grid& parent);
    // Destroys every child of the grid's object (at the end of the frame) and detaches them.
    static void RemoveGridChild(engine::Grid& parent);
    // Puts a scroll view's panel back: local position zero, clip offset (0, 0).
    static void ResetDragPanelPosition(engine::Panel& dragPanel);
    // Shows the image at `path` unless the widget's object is already named `path`; a path
    // that names no image clears the texture.
    static void LoadImg(engine::UiTexture& target, std::string_view path);
    // Forwarders to the popup manager; -1 when there is none.
    static int ShowPopup(PopupType type, PopupBtType dialogType, PopupDataPtr popupData, PopupResultCallback finishCb);
    static int ShowMsgPopup(PopupBtType dialogType, std::string_view captId, std::string_view titleCapt,
                            PopupResultCallback finishCb);

    // Makes `className` creatable by name. Returns true so it can initialise a static; throws
    // std::logic_error when the name is already taken.
    static bool RegisterClass(std::string_view className, Factory factory);

    // A new object of the class registered as exactly `className`, as a T. Null, with the
    // info line "<className> Class not Found!", when no class has that name; throws
    // std::bad_cast when the class is not a T.
    template <class T>
    static std::unique_ptr<T> CreateInstanceToString(std::string_view className) {
        static_assert(std::has_virtual_destructor_v<T>, "T must be deletable through its own type");
        std::unique_ptr<Creatable> object = CreateByName(className);
        if (!object) return nullptr;
        if (dynamic_cast<T*>(object.get()) == nullptr) throw std::bad_cast();
        return std::unique_ptr<T>(dynamic_cast<T*>(object.release()));
    }

private:
    static std::unique_ptr<Creatable> CreateByName(std::string_view className);
};

template <>
std::vector<int> CommonUtil::ConvertStrToList<int>(std::string_view arrStr);
template <>
std::vector<std::string> CommonUtil::ConvertStrToList<std::string>(std::string_view arrStr);

}  // namespace og

// Registers ClassName (default-constructible, derived from og::Creatable) under its unqualified
// name. Place once in the class's .cpp, in the class's namespace.
#define OG_REGISTER_CLASS(ClassName)                                                                \
    void OgLinkAnchor_##ClassName() {}                                                              \
    [[maybe_unused]] static const bool kOgRegistered_##ClassName = ::og::CommonUtil::RegisterClass( \
        #ClassName, [] { return std::unique_ptr<::og::Creatable>(std::make_unique<ClassName>()); })

// Keeps the .cpp that registers ClassName in the link. Place in the .cpp that creates it by
// name, in the class's namespace.
#define OG_LINK_CLASS(ClassName)     \
    void OgLinkAnchor_##ClassName(); \
    [[gnu::used]] static void (*const kOgLinkAnchor_##ClassName)() = &OgLinkAnchor_##ClassName
