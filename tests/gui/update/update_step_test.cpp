/*
 * Exercises the device-update step end to end against a scratch copy of the Plant1 fixture. The
 * step compiles the bank image, reads the update form and checks the device by ICMP echo. It then
 * writes Ethernet_Update.xml beside the executable and starts the updater found there. FakeClock
 * and FakeClient take the place of echo timing and answers through TFBoot::setEchoClient, so
 * results do not depend on the network. The fixture points Dir_Exe at the test binary's folder and
 * Dir_Projects at the scratch tree, and clears the job file and the updater's record before and
 * after each test, because those live beside the executable and not in the scratch folder.
 * Separate tests cover the real ICMP client and Start_Program on their own.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "core/common/xml_file.h"
#include "core/image/bank_image.h"
#include "core/project/project.h"
#include "core/project/projects.h"
#include "core/update/update_job.h"
#include "gui/platform/icmp_echo.h"
#include "gui/platform/start_program.h"
#include "gui/update/UBoot.h"
#include "gui/update/update_step.h"
#include "gui/widgets/message_box.h"

namespace quillon::gui {
namespace {

namespace fs = std::filesystem;

// A clock that only moves when told, and an echo client with a fixed answer.
class FakeClock final : public update::EchoClock {
  public:
    // Time moves only through idle and through FakeClient::echo, so a wait of any length costs no
    // real time.
    std::int64_t nowMs() override { return now; }
    void idle(int ms) override { now += ms; }
    std::int64_t now = 0;
};
class FakeClient final : public update::EchoClient {
  public:
    FakeClient(FakeClock& clock, std::optional<int> answer) : m_clock(&clock), m_answer(answer) {}
    std::optional<int> echo(std::string_view, std::string_view, int timeoutMs) override {
        // Each echo uses up its whole time-out on the shared clock, whatever the answer, just as a
        // call that waited to the end would.
        m_clock->now += timeoutMs;
        return m_answer;
    }

  private:
    // Not owned: useFakeEcho moves the clock into the same setEchoClient call as this client.
    FakeClock* m_clock;
    std::optional<int> m_answer;
};

void useFakeEcho(TFBoot& boot, std::optional<int> answer) {
    auto clock = std::make_unique<FakeClock>();
    // The reference to *clock is taken before the unique_ptr is moved; moving a unique_ptr does
    // not move the object it points to, so m_clock stays pointing at the clock handed over on the
    // next line.
    auto client = std::make_unique<FakeClient>(*clock, answer);
    boot.setEchoClient(std::move(client), std::move(clock));
}

// True when this machine lets the process send ICMP echo requests.
bool canPing() {
    // A 400 ms echo to loopback; an empty result means this process could not ping at all, and the
    // tests then use the fake client or skip.
    return IcmpEchoClient().echo("127.0.0.1", update::kEchoData, 400).has_value();
}

// The program folder is the folder of the test executable, as for the real program; the
// configuration is a copy of the fixture in a scratch PROJECTS folder.
class UpdateStepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MessageBox::clearShown();
        m_exe = QCoreApplication::applicationDirPath().toStdString();
        // The process id in the folder name keeps concurrent test processes apart; remove_all
        // first clears what an earlier run with the same id left behind.
        m_scratch = fs::temp_directory_path() / ("quillon_update_step_" + std::to_string(getpid()));
        fs::remove_all(m_scratch);
        fs::create_directories(m_scratch / "PROJECTS");
        fs::copy(fs::path(QUILLON_FIXTURES) / "image/root/PROJECTS/Plant1",
                 m_scratch / "PROJECTS/Plant1", fs::copy_options::recursive);
        project::AppState& st = ctx.state;
        st.Dir_Exe = m_exe;
        st.Dir_Master = m_scratch / "MASTER";
        st.Dir_Projects = m_scratch / "PROJECTS";
        st.SW_Code = "SW31413";
        // Dir_Project is never set here, yet bank() reads it, so it comes from opening Plant1 once
        // the folders and SW_Code are in place.
        project::openProject(st, "Plant1");
        // These files sit in the shared executable folder, so they are removed before each test as
        // well as after it.
        fs::remove(jobFile());
        fs::remove(m_exe / "updater_record.txt");
    }
    void TearDown() override {
        fs::remove(jobFile());
        // Only the end-to-end test installs the updater, so removing it here is enough.
        fs::remove(updater());
        fs::remove(m_exe / "updater_record.txt");
        fs::remove_all(m_scratch);
    }

    // The job file goes into the program folder; the end-to-end test checks that the updater runs
    // with that folder as its working directory.
    fs::path jobFile() const { return m_exe / "Ethernet_Update.xml"; }
    fs::path updater() const { return update::updaterProgramPath(m_exe); }
    fs::path bank() const { return image::bankFilePath(ctx.state.Dir_Project); }

    // The stand-in for the external updater: records its folder, its arguments and the job
    // file it found there.
    void installUpdater() const {
        // The script reads Ethernet_Update.xml by a relative name, so the record proves three
        // things: the working folder, the number of arguments, and that the job file was already
        // in that folder when the updater ran.
        std::ofstream(updater()) << "#!/bin/sh\n"
                                    "{ pwd; echo \"args=$#\"; cat Ethernet_Update.xml; } > "
                                    "updater_record.txt\n";
        // Adds owner read, write and execute so the file can be started; the shebang line has
        // /bin/sh run it.
        fs::permissions(updater(), fs::perms::owner_all, fs::perm_options::add);
    }

    void setAddress(TFBoot& boot, const QString& a, const QString& b, const QString& c,
                    const QString& d) {
        // The four octets go into E_IP1..E_IP4 in order, one edit each.
        const QString texts[4] = {a, b, c, d};
        for (int i = 0; i < 4; ++i)
            boot.findChild<QLineEdit*>(QStringLiteral("E_IP") + QString::number(i + 1))
                ->setText(texts[i]);
    }

    AppContext ctx;
    fs::path m_exe, m_scratch;
};

TEST_F(UpdateStepTest, EndToEndCompilesPingsWritesTheJobAndStartsTheUpdater) {
    installUpdater();
    fs::remove(bank());
    // The bank file was removed first, so the file compared below can only come from this compile.
    ASSERT_TRUE(Compile_Bank_File(ctx, nullptr));
    // The reference image is built in memory from the project as loaded from disk, then compared
    // byte for byte with the written file.
    const auto expected = image::Build_Bank_Image(project::Project::load(ctx.state.Dir_Project));
    ASSERT_TRUE(expected.ok());
    EXPECT_EQ(*common::readWholeFile(bank()), std::string(expected->begin(), expected->end()));
    EXPECT_EQ(expected->size(), 2450u + 12u + 7u);

    TFBoot boot(ctx, nullptr);
    boot.Form_Type = TFBoot::FormType::Ethernet;
    boot.FormShow();
    setAddress(boot, QStringLiteral("127"), QStringLiteral("0"), QStringLiteral("0"),
               QStringLiteral("1"));
    // Index 2 is what the click must store in Update_Option, checked below.
    boot.findChild<QComboBox*>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(2);
    boot.findChild<QCheckBox*>(QStringLiteral("CB_Update_Option_Read_Back"))->setChecked(false);
    // 24 is the answer the real client gets back from loopback in the IcmpEcho test, so the
    // procedure takes the same path either way.
    if (!canPing())
        useFakeEcho(boot, 24);  // no ICMP socket here: the procedure still runs
    boot.Btn_UpdateClick();

    // On failure the stream prints the unexpected message itself.
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::lastText().toStdString();
    EXPECT_EQ(ctx.state.IP_Device, "127.0.0.1");
    EXPECT_EQ(ctx.state.Update_Option, 2);
    EXPECT_FALSE(ctx.state.Read_Back);
    const auto record = common::readWholeFile(m_exe / "updater_record.txt");
    ASSERT_TRUE(record.ok()) << "the updater did not run";
    const std::string job = *common::readWholeFile(jobFile());
    // The record is the updater's working folder, then "args=0", then the job text: the updater
    // was started in the executable folder, with no arguments, after the job file was complete.
    EXPECT_EQ(*record, m_exe.string() + "\nargs=0\n" + job);
    EXPECT_NE(job.find("<IP_Address_Dev>127.0.0.1</IP_Address_Dev>"), std::string::npos);
    EXPECT_NE(job.find("<Ope_FileName>" + bank().string() + "</Ope_FileName>"), std::string::npos);
    EXPECT_NE(job.find("<Ope_Read_Back>0</Ope_Read_Back>"), std::string::npos);
    // With option 2 the job names no Sim31413.sim, so this run succeeds although MASTER was never
    // created.
    EXPECT_EQ(job.find("Sim31413.sim"), std::string::npos);

    // The next showing offers the choices of this update.
    boot.FormShow();
    // A new showing prefills from the state the successful click stored.
    EXPECT_EQ(boot.findChild<QComboBox*>(QStringLiteral("CB_Update_Options"))->currentIndex(), 2);
    EXPECT_EQ(boot.deviceAddressText(), QStringLiteral("127.0.0.1"));
}

TEST_F(UpdateStepTest, FailedEchoTestShowsItsMessageAndChangesNothing) {
    struct Case {
        std::optional<int> answer;
        const char* message;
    };
    // An answer of 0 and no answer at all lead to different messages, so a reply with value 0 is
    // not treated like a missing reply.
    for (const Case& c :
         {Case{0, "Device Not Found!"}, Case{std::nullopt, "Error!!! Check the Ip Address"}}) {
        // Cleared each round because each case expects exactly one message.
        MessageBox::clearShown();
        TFBoot boot(ctx, nullptr);
        boot.FormShow();
        setAddress(boot, QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("0"),
                   QStringLiteral("9"));
        boot.findChild<QComboBox*>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(1);
        useFakeEcho(boot, c.answer);
        boot.Btn_UpdateClick();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{QLatin1String(c.message)});
        // A failed echo stores neither the typed address nor the option, and writes no job file;
        // the state keeps what it held before the click.
        EXPECT_EQ(ctx.state.IP_Device, "192.168.2.205");
        EXPECT_EQ(ctx.state.Update_Option, 0);
        EXPECT_FALSE(fs::exists(jobFile()));
    }
}

// Communication parameters never saved: the step asks before compiling from the defaults.
TEST_F(UpdateStepTest, AsksBeforeCompilingFromDefaults) {
    // Without ParGen the step would compile from defaults; answering No must stop it before any
    // bank file is written.
    fs::remove(ctx.state.filePath(project::StepFile::ParGen));
    fs::remove(bank());
    TFBoot boot(ctx, nullptr);
    MessageBox::setNextAnswer(QMessageBox::No);
    runUpdateStep(ctx, boot, nullptr);
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::lastText().startsWith(
        QStringLiteral("The communication parameters of this configuration were never saved")));
    EXPECT_FALSE(fs::exists(bank()));
}

// Without the firmware and the updater, the message names both and where they belong.
TEST_F(UpdateStepTest, MissingUpdaterIsReportedAfterTheJobFileIsWritten) {
    // No updater is installed and MASTER does not exist, so both the firmware and the updater are
    // missing.
    TFBoot boot(ctx, nullptr);
    boot.FormShow();
    useFakeEcho(boot, 24);
    boot.Btn_UpdateClick();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    const QString text = MessageBox::lastText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("The update cannot start. Missing:"))) << ss(text);
    EXPECT_TRUE(text.contains(qs((ctx.state.Dir_Master / "Sim31413.sim").string())));
    EXPECT_TRUE(text.contains(qs(update::updaterProgramPath(m_exe).filename().string())));
    EXPECT_TRUE(text.contains(QStringLiteral("copy the missing files there")));
    // The job file exists although the update cannot start, so the missing files are reported only
    // after the job is written; the address is still not stored.
    EXPECT_TRUE(fs::exists(jobFile()));
    EXPECT_EQ(ctx.state.IP_Device, "192.168.2.205");
}

TEST_F(UpdateStepTest, RefusedCompilationKeepsTheEarlierImageAndOpensNothing) {
    // Known content that a refused compile must leave untouched.
    std::ofstream(bank(), std::ios::binary) << "earlier image";
    std::string rows;
    // Eleven enabled master-access rows make compilation refuse; the message names that count.
    for (int i = 0; i < 11; ++i)
        rows += "<row Enable=\"Y\" IP_Address=\"10.0.0.2\"/>";
    std::ofstream(ctx.state.filePath(project::StepFile::EtherNetIP_Master_Rules))
        << "<EtherNetIP_Master_Access>" << rows << "</EtherNetIP_Master_Access>";
    EXPECT_FALSE(Compile_Bank_File(ctx, nullptr));
    EXPECT_NE(MessageBox::lastText().indexOf(QStringLiteral("11 enabled rows")), -1);

    // Mismatched tags on the second line: the parse error names the file and the line.
    std::ofstream(ctx.state.filePath(project::StepFile::ParGen))
        << "<Par_Gen>\n<PROFINET_IP1>1</PROFINET_IP2>";
    MessageBox::clearShown();
    EXPECT_FALSE(Compile_Bank_File(ctx, nullptr));
    EXPECT_TRUE(MessageBox::lastText().contains(QStringLiteral("ParGen.xml, line 2")))
        << MessageBox::lastText().toStdString();
    // After two refused compiles the earlier image is still byte for byte what it was.
    EXPECT_EQ(*common::readWholeFile(bank()), "earlier image");

    // A "bin" that cannot hold the image: reported, nothing opens.
    fs::copy_file(fs::path(QUILLON_FIXTURES) / "image/root/PROJECTS/Plant1/ParGen.xml",
                  ctx.state.filePath(project::StepFile::ParGen),
                  fs::copy_options::overwrite_existing);
    // ParGen is restored and the rules file removed, so only the bin obstacle remains.
    fs::remove(ctx.state.filePath(project::StepFile::EtherNetIP_Master_Rules));
    fs::remove_all(ctx.state.Dir_Project / "bin");
    // A plain file where the image folder belongs, so the image cannot be written there.
    std::ofstream(ctx.state.Dir_Project / "bin") << "not a folder";
    MessageBox::clearShown();
    EXPECT_FALSE(Compile_Bank_File(ctx, nullptr));
    // Exactly one message, whichever step fails.
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
}

TEST_F(UpdateStepTest, LayoutPrefillAndDotFocusChain) {
    TFBoot boot(ctx, nullptr);
    boot.Form_Type = TFBoot::FormType::Ethernet;
    ctx.state.IP_Device = "10.0.0.300";  // not a valid address: the edits keep their texts
    boot.show();
    EXPECT_EQ(boot.width(), 449);
    EXPECT_EQ(boot.windowTitle(), QStringLiteral("Update Device by Ethernet (UDP)"));
    for (const char* visible : {"P_IP_Address", "P_Options", "P_Button"})
        EXPECT_TRUE(boot.findChild<QWidget*>(QLatin1String(visible))->isVisible()) << visible;
    for (const char* hidden : {"P_Eth_Search", "P_Serial"})
        EXPECT_FALSE(boot.findChild<QWidget*>(QLatin1String(hidden))->isVisible()) << hidden;
    // With an invalid address in the state, the edits are not prefilled and read back as 0.0.0.0.
    EXPECT_EQ(boot.deviceAddressText(), QStringLiteral("0.0.0.0"));

    QApplication::setActiveWindow(&boot);
    auto* e1 = boot.findChild<QLineEdit*>(QStringLiteral("E_IP1"));
    // Each typed '.' moves focus to the next octet edit, which is why every keyClicks goes to
    // whatever now has focus; the trailing '.' after 10 adds nothing.
    e1->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("192."));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("168."));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1."));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10."));
    EXPECT_EQ(boot.deviceAddressText(), QStringLiteral("192.168.1.10"));
    boot.hide();

    // A valid stored address is shown on the next showing.
    ctx.state.IP_Device = "172.16.0.4";
    boot.show();
    EXPECT_EQ(boot.deviceAddressText(), QStringLiteral("172.16.0.4"));
    boot.hide();

    boot.Form_Type = TFBoot::FormType::Serial;  // the serial mode keeps its layout
    boot.show();
    EXPECT_EQ(boot.windowTitle(), QStringLiteral("Update Device by Serial"));
    EXPECT_TRUE(boot.findChild<QWidget*>(QStringLiteral("P_Serial"))->isVisible());
    EXPECT_FALSE(boot.findChild<QWidget*>(QStringLiteral("P_IP_Address"))->isVisible());
    // In serial mode the option is still stored, but no Ethernet job file is written.
    boot.findChild<QComboBox*>(QStringLiteral("CB_Update_Options"))->setCurrentIndex(1);
    boot.Btn_UpdateClick();
    EXPECT_EQ(ctx.state.Update_Option, 1);
    EXPECT_FALSE(fs::exists(jobFile()));
    boot.hide();
}

TEST(IcmpEcho, RealClientGetsItsDataBackFromLoopback) {
    IcmpEchoClient client;
    // The malformed addresses (an octet over 255, three parts, letters) are checked before the
    // skip, so they are expected to fail even where no ICMP socket can be opened.
    EXPECT_FALSE(client.echo("192.168.1.300", update::kEchoData, 400));
    EXPECT_FALSE(client.echo("10.0.0", update::kEchoData, 400));
    EXPECT_FALSE(client.echo("a.b.c.d", update::kEchoData, 400));
    if (!canPing())
        GTEST_SKIP() << "this machine allows no ICMP socket";
    EXPECT_EQ(client.echo("127.0.0.1", update::kEchoData, 400), 24);
    // Zero-padded octets are accepted as the same loopback address.
    EXPECT_EQ(client.echo("127.000.000.001", update::kEchoData, 400), 24);
}

TEST(StartProgram, WaitsForTheProgramAndReturnsAtOnceWhenItCannotStart) {
    const fs::path dir =
        fs::temp_directory_path() / ("quillon_start_program_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "prog.sh";
    // The script sleeps $1 seconds, then writes $2 into the file $3; the quoted "two words" must
    // arrive as one argument, as done.txt shows.
    std::ofstream(script) << "#!/bin/sh\nsleep \"$1\"\necho \"$2\" > \"$3\"\n";
    fs::permissions(script, fs::perms::owner_all, fs::perm_options::add);
    const QString prog = QString::fromStdString(script.string());

    QElapsedTimer t;
    t.start();
    // A program that cannot start returns NotStarted well within 2 s instead of waiting.
    EXPECT_EQ(Start_Program(QStringLiteral("/nonexistent/program"), QString(), false),
              StartResult::NotStarted);
    EXPECT_LT(t.elapsed(), 2000);

    EXPECT_EQ(Start_Program(prog, QStringLiteral("0 \"two words\" done.txt"), true,
                            QString::fromStdString(dir.string())),
              StartResult::Finished);
    EXPECT_EQ(*common::readWholeFile(dir / "done.txt"), "two words\n");

    // After the time-out the program goes on unattended.
    EXPECT_EQ(Start_Program(prog, QStringLiteral("1 late late.txt"), false,
                            QString::fromStdString(dir.string()), 200),
              StartResult::TimedOut);
    // The script sleeps one second but the call was given 200, so it returned TimedOut before
    // late.txt existed; polling for up to 500 × 10 ms then sees the unattended script finish.
    EXPECT_FALSE(fs::exists(dir / "late.txt"));
    for (int i = 0; i < 500 && !fs::exists(dir / "late.txt"); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(fs::exists(dir / "late.txt"));
    QTest::qWait(300);  // the program ends and its process object goes
    fs::remove_all(dir);
}

}  // namespace
}  // namespace quillon::gui
