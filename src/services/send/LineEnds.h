// Line ends of a text file as they go out: every line ends in one carriage
// return, whether the file has CR LF, LF or CR. A CR is held back until the
// next byte shows whether an LF belongs to it, across chunk boundaries.
#pragma once
#include <string>

namespace qv {

class LineEnds {
  public:
    // Appends what the byte gives to out.
    void Put(char c, std::string& out);
    // End of the file: a held CR goes out.
    void Finish(std::string& out);
    bool Holding() const { return heldCr_; }
    void Reset() { heldCr_ = false; }

  private:
    bool heldCr_ = false;
};

}  // namespace qv
