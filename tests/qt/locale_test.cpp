// Run by ctest under several locales; the separator the label must show comes
// with the environment, in JULIA_CATALOGUE_EXPECTED_SEPARATOR.
#include "formfixture.h"

namespace juliacatalogue::testing {
namespace {

TEST_F(FormTest, LabelUsesTheDecimalSeparatorOfTheUsersLocale)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("JULIA_CATALOGUE_EXPECTED_SEPARATOR"));
    const QString separator = qEnvironmentVariable("JULIA_CATALOGUE_EXPECTED_SEPARATOR");
    pic1(QEvent::MouseButtonPress, 165, 55, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(LblCxCy()->text(), "Cx= 1" + separator + "000000\r\rCy= 1" + separator + "000000 ");
    pic1(QEvent::MouseButtonPress, 55, 165, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(LblCxCy()->text(), "Cx= -1" + separator + "000000\r\rCy= -1" + separator + "000000");
}

} // namespace
} // namespace juliacatalogue::testing
