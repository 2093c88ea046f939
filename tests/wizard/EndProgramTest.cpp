// Yes in the cancel question and Finish at the last step end the program at
// once with status 0, after what it wrote is flushed; checked in a child process.
#include <QProcess>
#include <gtest/gtest.h>

namespace {


class EndProgram : public ::testing::TestWithParam<const char*> {};

TEST_P(EndProgram, EndsAtOnceWithStatusZero)
{
    QProcess child;
    child.start(qEnvironmentVariable("END_PROGRAM_CHILD"), {QString::fromLatin1(GetParam())});
    ASSERT_TRUE(child.waitForFinished(60000)) << child.errorString().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_EQ(child.readAllStandardOutput(), "pending");
}

INSTANTIATE_TEST_SUITE_P(Ways, EndProgram, ::testing::Values("cancel-yes", "disagree-finish-yes", "finish"));

}  // namespace
