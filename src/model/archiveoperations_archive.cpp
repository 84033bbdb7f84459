// The archive as a whole: whether it holds anything, and the check of an access code.

#include "model/archiveoperations.h"
#include "model/archiveoperations_rowaccess.h"

using namespace archive_access;

namespace {
AccessCodeDeriver *access_code_deriver = nullptr;
}

bool VIC2_BASE::is_empty()
{
    // Each list from 1 up has its flags refreshed before has_rows is read, and finding rows does
    // not end the loop, so all of those flags are current afterwards. List 0 is not looked at.
    bool has_rows = false;
    for (int list = 1; list < list_count && list < lists.size(); ++list) {
        lists[list].update_flags();
        if (lists[list].has_rows != 0)
            has_rows = true;
    }
    return !has_rows && access_check_a == 0 && name.isEmpty();
}

void install_access_code_deriver(AccessCodeDeriver *deriver)
{
    access_code_deriver = deriver;
}

namespace {
// Leaves a and b at 0 on every failure. A first value of 0 counts as failure even when the deriver
// reports success.
int derive_check_values(const VIC2_BASE *archive, int version, const QString &code, int &a, int &b)
{
    a = 0;
    b = 0;
    if (code.isEmpty() || !access_code_deriver)
        return 0;
    int first = 0;
    int second = 0;
    if (access_code_deriver->derive_check_values(archive, version, code, first, second) == 0 || first == 0)
        return 0;
    a = first;
    b = second;
    return 1;
}
} // namespace

int access_code_check_values(int version, const QString &code, int &a, int &b)
{
    return derive_check_values(nullptr, version, code, a, b);
}

// An archive whose access_check_a is 0 matches no code, since a successful derivation never gives
// 0 there.
bool VIC2_BASE::access_code_matches(const QString &code) const
{
    int a = 0;
    int b = 0;
    if (derive_check_values(this, version, code, a, b) == 0)
        return false;
    return a == access_check_a && b == access_check_b;
}
