/*
 * Computes SHA-256 and HMAC-SHA-256 through libcrypto functions looked up at run time, and spells
 * bytes as hex. Both digest calls take their functions from Libcrypto::Get, return raw bytes that
 * may include zeros, and throw when OpenSSL reports failure.
 */
#include "engine/net/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/opensslv.h>

#include <stdexcept>

#include "engine/net/LoadedLibrary.h"

namespace engine {

namespace {

// Two macros, so the version macro is expanded before # turns it into text: a version of 3 gives
// "libcrypto.so.3", where a single macro would spell the version macro's name.
#define ORBITGUARD_TEXT(x) #x
#define ORBITGUARD_SONAME(version) "libcrypto.so." ORBITGUARD_TEXT(version)

// libcrypto is opened on the first digest: only signed web requests need one.
struct Libcrypto {
    decltype(&::EVP_Digest) digest;
    decltype(&::EVP_sha256) sha256;
    decltype(&::HMAC) hmac;

    static const Libcrypto& Get() {
        return OpenOnce<Libcrypto>([] {
            const LoadedLibrary library(ORBITGUARD_SONAME(OPENSSL_SHLIB_VERSION));
            Libcrypto crypto{};
            library.Resolve(crypto.digest, "EVP_Digest");
            library.Resolve(crypto.sha256, "EVP_sha256");
            library.Resolve(crypto.hmac, "HMAC");
            return crypto;
        });
    }
};

}  // namespace

std::string Sha256(std::string_view data) {
    const Libcrypto& crypto = Libcrypto::Get();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (crypto.digest(data.data(), data.size(), digest, &length, crypto.sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string HmacSha256(std::string_view key, std::string_view data) {
    const Libcrypto& crypto = Libcrypto::Get();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // HMAC signals failure with a null pointer, unlike EVP_Digest above, whose success is 1.
    if (!crypto.hmac(crypto.sha256(), key.data(), static_cast<int>(key.size()),
                     reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &length))
        throw std::runtime_error("HMAC-SHA-256 failed");
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Unsigned, or a byte from 0x80 up could shift to a negative index. 0xAF gives 10 and 15,
        // so "af".
        const auto b = static_cast<unsigned char>(c);
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0xF];
    }
    return hex;
}

}  // namespace engine
