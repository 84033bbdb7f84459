#pragma once

#include <QByteArray>
#include <QString>

// The key of coded pictures. It is derived from the access code with Argon2id and the Album's own
// salt, once per entered code, and lives in guarded memory (sodium_malloc) that is wiped when the
// key goes; the code text itself is never kept.
class AccessKey
{
public:
    static constexpr int key_bytes = 32;
    static constexpr int salt_bytes = 16;

    AccessKey() = default;
    ~AccessKey();
    AccessKey(AccessKey &&other) noexcept;
    AccessKey &operator=(AccessKey &&other) noexcept;
    AccessKey(const AccessKey &) = delete;
    AccessKey &operator=(const AccessKey &) = delete;

    // The key of a code under a salt of salt_bytes bytes; an empty key when the code is empty, the
    // salt has another length, or the derivation fails (not enough memory).
    static AccessKey derive(const QString &code, const QByteArray &salt);

    bool is_set() const { return key != nullptr; }
    const unsigned char *bytes() const { return key; }
    // The salt the key was derived with (not secret): coded pictures name it, so that their code
    // opens them even where the Album's own salt was never stored. Empty without a key.
    const QByteArray &salt() const { return key_salt; }
    void wipe(); // the key is erased and freed; is_set() is false afterwards

    // The two check values an archive stores for its code, made from the key (a keyed hash of the
    // archive version), so that a typed code is checked with the one derivation that also gives
    // the key. Both below 999999999, the largest number the information file keeps; the first is
    // never 0 (0 means "no code"). False without a key.
    bool check_values(int version, int &a, int &b) const;

private:
    unsigned char *key = nullptr; // key_bytes bytes from sodium_malloc, or none
    QByteArray key_salt;
};

// A new random salt for an Album that gets an access code.
QByteArray make_access_salt();

// The run's access code, as the key of every coded picture the program reads and writes. The
// windows that take the code from the user set it; it is wiped when the code is removed and at
// exit.
const AccessKey &access_code_key();
bool set_access_code(const QString &code, const QByteArray &salt); // false when no key came of it
void set_access_key(AccessKey key);
void remove_access_code();
bool access_code_is_set();
