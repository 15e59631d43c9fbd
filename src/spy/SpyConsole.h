// Where QSPY writes: standard output for the banner, prompts and greeting,
// and the console device for the conversation (the controlling terminal,
// standard output when there is none).
#pragma once
#include <string>
#include <string_view>

namespace qv::spy {

// Every byte, retried on interruptions; errors are ignored (a closed console
// must not end the log).
void WriteAll(int fd, std::string_view bytes);
inline void Print(std::string_view bytes) {
    WriteAll(1, bytes);
}

// Received text for the screen: control characters other than CR, LF, TAB
// and BEL become '.', so that no station can send escape sequences to the
// terminal, and the code page 850 bytes are shown in the console's encoding
// (on a console that is not UTF-8 the bytes 80..9F become '.' as well).
std::string ForScreen(std::string_view received);

class Console {
  public:
    Console();  // opens "CON"
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
    void Write(std::string_view bytes) { WriteAll(fd_, bytes); }

  private:
    int fd_ = 1;
    bool own_ = false;
};

}  // namespace qv::spy
