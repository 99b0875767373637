/*
 * Runs a table of messages through Printable and compares the exact text where a row gives one.
 * Whatever the row, the result must also stay within 300 characters from 0x20 to 0x7E.
 */
#include "platform/core/Printable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quakemor::platform {
namespace {

TEST(PrintableTest, ControlAndNonAsciiBytesAreEscapedAndLongMessagesCut)
{
    struct Case {
        const char* what;
        std::string message;
        std::string printed; ///< "" where only the length is checked
    };
    const std::string fits(300, 'a');
    // In the row with two 0x01 bytes, one escape of four characters would end at exactly 300, but
    // the second no longer fits, so the dots follow the 296 letters.
    const std::vector<Case> cases = {
        {"plain", "test.layout:3: bad", "test.layout:3: bad"},
        {"control bytes", std::string("a\x1b[2Jb\r\n\0c", 10), "a\\x1B[2Jb\\x0D\\x0A\\x00c"},
        {"bell and a terminal title", "\x07\x1b]0;owned\x07", "\\x07\\x1B]0;owned\\x07"},
        {"delete and high bytes", "x\x7f\xc3\xa9", "x\\x7F\\xC3\\xA9"},
        {"exactly the limit", fits, fits},
        {"one over", fits + "b", std::string(297, 'a') + "..."},
        {"an escape is never cut in half", std::string(296, 'a') + "\x01\x01", std::string(296, 'a') + "..."},
        {"300,000 characters", std::string(300000, '\x07'), ""},
    };
    for (const Case& c : cases) {
        const std::string printed = Printable(c.message);
        if (!c.printed.empty()) {
            EXPECT_EQ(printed, c.printed) << c.what;
        }
        EXPECT_LE(printed.size(), 300u) << c.what;
        for (const char ch : printed) {
            // Bytes from 0x80 up fail here whether char is signed or not.
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << c.what;
        }
    }
}

} // namespace
} // namespace quakemor::platform
