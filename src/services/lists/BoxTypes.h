// The box type file QVLK.BTY, read once at start-up. Up to 30 lines are
// used; lines of 5 characters or less and lines beginning with "#" are
// skipped. Per used line (the n-th is box type n - 1):
//   column 0  system password scheme (1 position, 2 number, 3 date)
//   column 1  user password scheme
//   column 2  "1": onward connects through this box are allowed
//   column 3  separator
//   from 4    the type's name (window titles)
#pragma once
#include <string>
#include <vector>

namespace qv {

inline constexpr int kMaxBoxTypes = 30;

enum PasswordScheme : int {
    kSchemeNone = 0,
    kSchemePosition = 1,
    kSchemeNumber = 2,
    kSchemeDate = 3
};

struct BoxType {
    int systemScheme = kSchemeNone;
    int userScheme = kSchemeNone;
    bool onward = false;
    std::string name;
};

struct BoxTypeTable {
    std::vector<BoxType> types;
    // The type of a box type number; null when out of range.
    const BoxType* Find(int number) const;
};

// False when the file cannot be read (the table is then empty).
bool ReadBoxTypes(const std::string& file, BoxTypeTable& out);

// The program's table.
BoxTypeTable& TheBoxTypes();

}  // namespace qv
