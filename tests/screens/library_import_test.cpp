#include <fstream>
#include <optional>
#include <string>

#include "ScreensTestSupport.h"
#include "runtime/FileDrop.h"
#include "runtime/SystemUi.h"
#include "screens/LibraryGS.h"

namespace {

constexpr const char* kRecord = "1. 炮二平五 马8进7 2. 马二进三 车9平8";

// A system like the browser: its clipboard answers when the player has
// been asked (here: when the test says), and it has a file picker.
class AskingSystemUi final : public rt::LoggingSystemUi {
public:
    void readClipboard(rt::ClipboardReply reply) override { pending = std::move(reply); }
    bool chooseFile() override {
        ++pickerOpened;
        return true;
    }

    rt::ClipboardReply pending;
    int pickerOpened = 0;
};

class LibraryImportTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        rt::setSystemUi(ui);
        run(LibraryGS::scene());
        ASSERT_NE(library(), nullptr);
    }
    void TearDown() override {
        rt::setSystemUi(nullptr);
        ScreensTest::TearDown();
    }
    LibraryGS* library() const { return top<LibraryGS>(); }
    std::string message() const { return labelText("message"); }

    std::shared_ptr<AskingSystemUi> ui = std::make_shared<AskingSystemUi>();
};

struct ClipboardCase {
    const char* what;
    rt::ClipboardRead read;
    const char* message;
    size_t games;
};

TEST_F(LibraryImportTest, PasteWaitsForTheClipboardAndSaysWhatCameOfIt) {
    const ClipboardCase cases[] = {
        {"refused", {std::nullopt, true}, "浏览器不让读取剪贴板，请改用“打开文件”", 0},
        {"no text", {std::nullopt, false}, "剪贴板里没有文字", 0},
        {"blank", {std::string(" \r\n\t"), false}, "剪贴板里没有文字", 0},
        {"a record", {std::string(kRecord), false}, "已导入", 1},
    };
    for (const ClipboardCase& c : cases) {
        SCOPED_TRACE(c.what);
        press("menu/paste");
        ASSERT_TRUE(ui->pending) << "the screen asked for the clipboard";
        EXPECT_EQ(library()->games().size(), 0u) << "nothing is imported before the answer";
        std::exchange(ui->pending, {})(c.read);
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(library()->games().size(), c.games);
    }
    EXPECT_EQ(library()->selectedId(), library()->games().front().id) << "the new game is selected";
}

// Where the system picks files, Open File opens the picker rather than
// telling the player to drop one, and the file chosen comes in as a
// dropped one.
TEST_F(LibraryImportTest, OpenFileUsesTheSystemsPickerWhereThereIsOne) {
    press("menu/open");
    EXPECT_EQ(ui->pickerOpened, 1);
    EXPECT_EQ(message().find_first_not_of(' '), std::string::npos) << "nothing to tell";
    const std::filesystem::path chosen =
        std::filesystem::temp_directory_path() / ("chosen-" + std::to_string(getpid()) + ".pgn");
    std::ofstream(chosen) << kRecord;
    rt::dropFile(chosen.string());
    std::filesystem::remove(chosen);
    EXPECT_EQ(message(), "已导入");
    ASSERT_EQ(library()->games().size(), 1u);
    EXPECT_EQ(library()->selectedId(), library()->games().front().id);

    rt::setSystemUi(nullptr);
    press("menu/open");
    EXPECT_EQ(message(), "把棋谱文件拖到窗口上即可导入") << "without a picker, files are dropped";
}

}  // namespace
