/*
 * Turns an access code into a key in guarded memory and holds the one key that the whole run uses.
 * A code and a salt go through AccessKey::derive, and set_access_code moves the result into a
 * single static object that later calls read, replace or wipe. The key memory has one owner at a
 * time: a move hands it over and leaves the source empty, and wipe() frees it. check_values hashes
 * the key into two numbers that can be compared with stored ones.
 */
#include "imageviews/coded/accesskey.h"

#include <sodium.h>

#include <cstdlib>
#include <utility>

namespace {

bool sodium_ready()
{
    // sodium_init gives 1 when the library is already set up, so only a negative result is a
    // failure; the answer is kept for the run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The run's key. A function-local object: its destructor wipes the key at exit.
AccessKey &run_key()
{
    static AccessKey key;
    return key;
}

} // namespace

AccessKey::~AccessKey()
{
    wipe();
}

AccessKey::AccessKey(AccessKey &&other) noexcept
    : key(std::exchange(other.key, nullptr))
    , key_salt(std::exchange(other.key_salt, QByteArray()))
{
}

AccessKey &AccessKey::operator=(AccessKey &&other) noexcept
{
    // Without this test a self-move would wipe the very key it is meant to keep.
    if (this != &other) {
        wipe();
        key = std::exchange(other.key, nullptr);
        key_salt = std::exchange(other.key_salt, QByteArray());
    }
    return *this;
}

void AccessKey::wipe()
{
    if (key) {
        sodium_free(key); // zeroes the memory before it goes
        key = nullptr;
    }
    key_salt.clear();
}

bool AccessKey::check_values(int version, int &a, int &b) const
{
    a = 0;
    b = 0;
    if (!key || !sodium_ready())
        return false;
    // The information file stores numbers of up to nine digits.
    constexpr quint32 largest_stored_number = 999999999u;
    static const char context[] = "Kelvara access code check";
    QByteArray message(context, int(sizeof context - 1));
    message.append(QByteArray::number(version));
    unsigned char hash[8];
    if (crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char *>(message.constData()),
                           static_cast<unsigned long long>(message.size()), key, key_bytes)
        != 0)
        return false;
    auto value_at = [&hash](int offset) {
        quint32 v = 0;
        for (int i = 0; i < 4; ++i)
            v |= quint32(hash[offset + i]) << (8 * i);
        // Gives 0 to 999999998: the bytes FF FF FF FF make 4294967295, which becomes 294967299.
        return int(v % largest_stored_number);
    };
    a = value_at(0);
    b = value_at(4);
    if (a == 0)
        a = 1;
    return true;
}

AccessKey AccessKey::derive(const QString &code, const QByteArray &salt)
{
    static_assert(salt_bytes == crypto_pwhash_SALTBYTES);
    AccessKey result;
    if (code.isEmpty() || salt.size() != salt_bytes || !sodium_ready())
        return result;
    QByteArray text = code.toUtf8();
    auto *memory = static_cast<unsigned char *>(sodium_malloc(key_bytes));
    if (memory) {
        // The limits and the algorithm shape the key: with others, the same code and salt give
        // another key, and pictures already written no longer open.
        if (crypto_pwhash(memory, key_bytes, text.constData(), static_cast<unsigned long long>(text.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                          crypto_pwhash_ALG_ARGON2ID13)
            == 0) {
            sodium_mprotect_readonly(memory);
            result.key = memory;
            result.key_salt = salt;
        } else {
            sodium_free(memory);
        }
    }
    sodium_memzero(text.data(), static_cast<std::size_t>(text.size()));
    return result;
}

QByteArray make_access_salt()
{
    QByteArray salt(AccessKey::salt_bytes, '\0');
    if (sodium_ready())
        randombytes_buf(salt.data(), static_cast<std::size_t>(salt.size()));
    return salt;
}

const AccessKey &access_code_key()
{
    return run_key();
}

bool set_access_code(const QString &code, const QByteArray &salt)
{
    // A failed derivation gives an empty key, and moving that in wipes the earlier one, so a false
    // result leaves no key set.
    set_access_key(AccessKey::derive(code, salt));
    return access_code_is_set();
}

void set_access_key(AccessKey key)
{
    run_key() = std::move(key);
}

void remove_access_code()
{
    run_key().wipe();
}

bool access_code_is_set()
{
    return run_key().is_set();
}
