#pragma once
// A system library opened at run time, the first time it is needed, so a run that never needs
// it never loads it (nor what it links). Kept open for the life of the process.

#include <stdexcept>
#include <string>
#include <variant>

namespace engine {

struct LibraryUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class LoadedLibrary {
public:
    // Throws LibraryUnavailable with the loader's reason.
    explicit LoadedLibrary(std::string soname);

    // Sets `function` to the library's `name`; throws LibraryUnavailable when it has none.
    template <typename Function>
    void Resolve(Function& function, const char* name) const {
        function = reinterpret_cast<Function>(Symbol(name));
    }

private:
    void* Symbol(const char* name) const;

    std::string _soname;
    void* _handle = nullptr;
};

// The calls `open` resolves (a table of function pointers), made on the first call. A failure
// is kept, so every later call throws the same reason at once.
template <typename Calls, typename Open>
const Calls& OpenOnce(Open open) {
    static const std::variant<Calls, LibraryUnavailable> opened = [&]() -> std::variant<Calls, LibraryUnavailable> {
        try {
            return open();
        } catch (const LibraryUnavailable& e) {
            return e;
        }
    }();
    if (const auto* failure = std::get_if<LibraryUnavailable>(&opened)) throw *failure;
    return std::get<Calls>(opened);
}

}  // namespace engine
