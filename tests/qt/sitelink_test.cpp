#include "formfixture.h"
#include "buildsettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace juliacatalogue::testing {
namespace {

class SiteLinkTest : public FormTest {
protected:
    bool highlighted() const
    {
        const bool red = lblsito()->textColour() == QColor(255, 0, 0);
        const bool bold = lblsito()->font().bold();
        EXPECT_EQ(red, bold) << "colour and weight change together";
        if (!red) {
            EXPECT_EQ(lblsito()->textColour(), QColor(0, 0, 255));
        }
        return red;
    }
};

TEST_F(SiteLinkTest, HighlightsOverTheLabelAndRestsOverTheBareWindow)
{
    EXPECT_FALSE(highlighted());
    QTest::mouseMove(lblsito(), QPoint(5, 5));
    EXPECT_TRUE(highlighted());
    QTest::mouseMove(lblsito(), QPoint(100, 10));
    EXPECT_TRUE(highlighted());
    // Over other controls the look stays as it is.
    QTest::mouseMove(Label2(), QPoint(5, 5));
    QTest::mouseMove(Label1(), QPoint(5, 5));
    QTest::mouseMove(LblCxCy(), QPoint(5, 5));
    QTest::mouseMove(CmdJulia(), QPoint(5, 5));
    QTest::mouseMove(Pic1(), QPoint(50, 50));
    QTest::mouseMove(Pic2(), QPoint(50, 50));
    EXPECT_TRUE(highlighted());
    // The bare window, and the part of Line2 above Label1, rest it.
    QTest::mouseMove(form.get(), QPoint(420, 320));
    EXPECT_FALSE(highlighted());
    QTest::mouseMove(lblsito(), QPoint(5, 5));
    QTest::mouseMove(form.get(), QPoint(300, 231));
    EXPECT_FALSE(highlighted());
    // A move with a button held over the label counts like any other.
    QTest::mousePress(lblsito(), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mouseMove(lblsito(), QPoint(6, 6));
    EXPECT_TRUE(highlighted());
    QTest::mouseRelease(lblsito(), Qt::RightButton, Qt::NoModifier, QPoint(6, 6));
    // Drawing the Julia set leaves the look alone.
    QTest::mouseClick(CmdJulia(), Qt::LeftButton);
    EXPECT_TRUE(highlighted());
    // Only the weight and colour change.
    EXPECT_EQ(lblsito()->text(), QString::fromLatin1(SiteAddress));
    EXPECT_EQ(lblsito()->font().pixelSize(), 11);
    EXPECT_EQ(lblsito()->geometry(), QRect(192, 312, 209, 17));
}

TEST_F(SiteLinkTest, EachClickAsksForThePageOnce)
{
    QTest::mouseMove(lblsito(), QPoint(5, 5));
    QTest::mouseClick(lblsito(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, QString::fromLatin1(SiteAddress) + "/FRATTALI/Julia.htm");
    EXPECT_EQ(requests[0].second, QCoreApplication::applicationDirPath());
    EXPECT_TRUE(highlighted()); // the click leaves the label highlighted
    QTest::mouseClick(lblsito(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 8));
    QTest::mouseClick(lblsito(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 8));
    EXPECT_EQ(requests.size(), 3u);
    // Other buttons, and presses elsewhere, ask for nothing.
    QTest::mouseClick(lblsito(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseClick(Label2(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseClick(form.get(), Qt::LeftButton, Qt::NoModifier, QPoint(420, 320));
    EXPECT_EQ(requests.size(), 3u);
}

// A stand-in `xdg-open` on PATH that cannot open the page: it writes down
// its folder and arguments, complains on both its outputs and fails.
class DesktopPageOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bin.isValid());
        record = bin.filePath(QStringLiteral("record.txt"));
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n{ pwd; echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$0.tmp\"\n"
                     "echo 'xdg-open: no browser' && echo 'xdg-open: no browser' >&2\n"
                     "mv \"$0.tmp\" \"$(dirname \"$0\")/record.txt\"\n"
                     "exit 3\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        savedPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit() + ":" + savedPath);
    }
    void TearDown() override { qputenv("PATH", savedPath); }

    // The opener's record, once it has run to its end.
    QStringList waitForRecord()
    {
        if (!QTest::qWaitFor([&] { return QFile::exists(record); }, 5000))
            return {};
        QFile file(record);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir bin;
    QTemporaryDir folder;
    QString record;
    QByteArray savedPath;
};

TEST_F(DesktopPageOpenerTest, HandsTheAddressAsOneArgumentInTheGivenFolder)
{
    // Characters a shell would act on reach the opener untouched.
    const QString address = QStringLiteral("https://www.example.org/FRATTALI/Julia.htm;touch $HOME/x `id`");
    DesktopPageOpener().open(address, folder.path());
    const QStringList lines = waitForRecord();
    ASSERT_EQ(lines.size(), 3) << lines.join(u'|').toStdString();
    EXPECT_EQ(QDir(lines[0]).canonicalPath(), QDir(folder.path()).canonicalPath());
    EXPECT_EQ(lines[1], QStringLiteral("1"));
    EXPECT_EQ(lines[2], address);
}

// Sends this process's standard output and error into a file while it lives.
class CapturedOutput {
public:
    explicit CapturedOutput(const QString &path)
    {
        std::fflush(stdout);
        std::fflush(stderr);
        m_file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        m_output = ::dup(STDOUT_FILENO);
        m_error = ::dup(STDERR_FILENO);
        ::dup2(m_file, STDOUT_FILENO);
        ::dup2(m_file, STDERR_FILENO);
    }
    ~CapturedOutput()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(m_output, STDOUT_FILENO);
        ::dup2(m_error, STDERR_FILENO);
        for (int fd : {m_file, m_output, m_error})
            ::close(fd);
    }
    CapturedOutput(const CapturedOutput &) = delete;
    CapturedOutput &operator=(const CapturedOutput &) = delete;

private:
    int m_file = -1;
    int m_output = -1;
    int m_error = -1;
};

TEST_F(DesktopPageOpenerTest, AnOpenerThatFailsIsNeitherHeardNorReported)
{
    const QString captured = folder.filePath(QStringLiteral("captured.txt"));
    bool finished = false;
    {
        const CapturedOutput capture(captured);
        DesktopPageOpener().open(QStringLiteral("https://www.example.org/FRATTALI/Julia.htm"), folder.path());
        finished = !waitForRecord().isEmpty();
    }
    ASSERT_TRUE(finished) << "the opener did not run";
    QFile file(captured);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "");
}

} // namespace
} // namespace juliacatalogue::testing
