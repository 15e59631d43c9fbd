// The login challenges of mailboxes and nodes, from the station's side:
// - position scheme: the challenge is five character positions of the
//   password ("3 12 5 8 1"); the answer holds those characters, possibly
//   hidden among random ones;
// - number scheme (RMNC nodes): the challenge is a number up to 99999; the
//   answer is the sum of the products of its digits and the password number's
//   digits, place by place, sent as a decimal number;
// - date scheme (DieBox): "PRIV <answer>", the answer drawn from a password
//   file by the date and time of the "Login:" line; the current form picks
//   five characters by offsets from five digits of the file, the older form
//   four characters of one line.
#pragma once
#include <string>
#include <vector>

#include "tncsim/WallClock.h"

namespace tncsim {

std::string PositionAnswer(const std::string& password, const std::vector<int>& positions);
int NumberAnswer(int challenge, int password);
// Empty when the file is too short for the date.
std::string DateAnswerNew(const std::string& file, const DateTime& login);
std::string DateAnswerOld(const std::string& file, const DateTime& login);

}  // namespace tncsim
