/*
 * Runs the workstation program as a separate process and judges it by its exit code, by what it
 * prints and by the files it leaves. Every run goes through runWorkstation, which takes the
 * display away, waits for the end and returns an Outcome. The sites that the tests prepare lie in
 * temporary folders, while the user's own site is built by the program itself under XDG_DATA_HOME.
 * Where a picture was asked for and the run must fail, the tests also check that no picture file
 * appeared.
 */
#include "server/CVorServer.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The code is -1 when the program crashed instead of exiting; the text is all of standard output
// followed by all of standard error, not in the order of printing.
struct Outcome {
    int code;
    QString said;
};

/// Runs the workstation as the dispatcher would, without a display, and waits until it ends.
Outcome runWorkstation(const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // A platform inherited from the test's own environment would otherwise decide how the program
    // starts without a display.
    environment.remove("QT_QPA_PLATFORM");
    program.setProcessEnvironment(environment);
    program.start(VOR_WORKSTATION, arguments);
    // Two minutes, in milliseconds. A timeout is noted as a failure and the function still
    // returns; the destructor of QProcess then kills a program that is still running.
    EXPECT_TRUE(program.waitForFinished(120'000));
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError())};
}

TEST(WorkstationProgram, TakesAPictureOfAnEmptySite)
{
    QTemporaryDir folder;
    // The folder and the picture have Cyrillic names, so both paths must come through the command
    // line whole.
    const QString site = folder.filePath("площадка");
    ASSERT_TRUE(CVorServer::createSite(site));
    const QString picture = folder.filePath("окно.png");

    const Outcome outcome = runWorkstation({"--site", site, "--screenshot", picture, "--workstations", "2"});
    EXPECT_EQ(outcome.code, 0) << outcome.said.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 800);
    EXPECT_GE(image.height(), 500);
}

// The picture is taken only once the scheme it waits for is shown: the demo's substation.
TEST(WorkstationProgram, TheUsersOwnSiteIsTheDemoSiteBuiltAtTheFirstStartShowingItsSubstation)
{
    QTemporaryDir folder;
    // The program finds the same folder because runWorkstation passes the rest of the environment
    // on. The variable must be set for the test, or the path would begin at the root.
    const QString site = qEnvironmentVariable("XDG_DATA_HOME") + "/vor-workstation/site";
    // The second start finds the site that the first one left and must work with it as well.
    for (const char* picture : {"first.png", "second.png"}) {
        const Outcome outcome = runWorkstation({"--screenshot", folder.filePath(picture)});
        EXPECT_EQ(outcome.code, 0) << picture << ": " << outcome.said.toStdString();
        EXPECT_TRUE(QFile::exists(site + '/' + CVorServer::databaseName)) << picture;
        EXPECT_TRUE(QFile::exists(site + "/files/forms/.xsde_/ps-severnaya.xsde_")) << picture;
    }
}

TEST(WorkstationProgram, ASiteThatCannotServeEndsWithOneMessage)
{
    QTemporaryDir folder;
    const QString damaged = folder.filePath("damaged");
    ASSERT_TRUE(CVorServer::createSite(damaged));
    QFile database(damaged + '/' + CVorServer::databaseName);
    // The site is a proper one until its database is overwritten: the file still exists, but holds
    // nothing but the letter x.
    ASSERT_TRUE(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
    database.write(QByteArray(4096, 'x'));
    database.close();

    const struct {
        const char* what;
        QString site;
        // Only the beginning of the message is compared, since after the colon of the damaged case
        // comes a reason that the test leaves open.
        QString said;
    } cases[] = {
        {"damaged", damaged, QString("Площадка «%1» не открывается: ").arg(damaged)},
        {"missing", folder.filePath("нет такой"),
         QString("Площадка «%1» не найдена.").arg(folder.filePath("нет такой"))},
    };
    for (const auto& [what, site, said] : cases) {
        const QString picture = folder.filePath(QString("%1.png").arg(what));
        const Outcome outcome = runWorkstation({"--site", site, "--screenshot", picture});
        EXPECT_NE(outcome.code, 0) << what;
        EXPECT_TRUE(outcome.said.startsWith(said)) << what << ": " << outcome.said.toStdString();
        // One line break in both outputs together means one message of one line, with no warnings
        // beside it.
        EXPECT_EQ(outcome.said.count('\n'), 1) << what << ": " << outcome.said.toStdString();
        EXPECT_FALSE(QFile::exists(picture)) << what;
    }
}

TEST(WorkstationProgram, ASchemeThatCannotBeShownFailsThePicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(CVorServer::createSite(folder.filePath("site")));
    const QString picture = folder.filePath("scheme.png");
    // The site itself is sound, so the run gets as far as the scheme, which nobody has put there.
    const Outcome outcome =
        runWorkstation({"--site", folder.filePath("site"), "--scheme", "PS1.xsde_", "--screenshot", picture});
    EXPECT_NE(outcome.code, 0);
    EXPECT_TRUE(outcome.said.contains("Схема «PS1.xsde_» не показана")) << outcome.said.toStdString();
    EXPECT_FALSE(QFile::exists(picture));
}

TEST(WorkstationProgram, AnswersInRussian)
{
    const Outcome help = runWorkstation({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.said.contains("--screenshot ФАЙЛ")) << help.said.toStdString();

    const Outcome wrong = runWorkstation({"--workstations", "0"});
    EXPECT_EQ(wrong.code, 2);
    EXPECT_TRUE(wrong.said.contains("Число рабочих мест")) << wrong.said.toStdString();

    // With no picture asked for, the program needs a display, and runWorkstation has removed the
    // variables that name one.
    const Outcome noDisplay = runWorkstation({});
    EXPECT_EQ(noDisplay.code, 2);
    EXPECT_TRUE(noDisplay.said.contains("Нет дисплея")) << noDisplay.said.toStdString();
}

} // namespace
