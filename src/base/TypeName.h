#pragma once
// The unqualified class name of T ("GameMgr" for og::GameMgr), for object names and logs.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace og {

template <class T>
const std::string& TypeName() {
    static const std::string name = [] {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string full = status == 0 && demangled ? demangled.get() : typeid(T).name();
        const size_t colons = full.rfind("::");
        return colons == std::string::npos ? full : full.substr(colons + 2);
    }();
    return name;
}

}  // namespace og
