#include <gtest/gtest.h>

#include "online/FormText.h"

namespace {

struct EncodingCase {
    std::string value;
    std::string encoded;
};

TEST(FormTextTest, ValuesArePercentEncodedAsAFormWould) {
    const EncodingCase cases[] = {
        {"", ""},
        {"AZaz09-_.*", "AZaz09-_.*"},
        {"a b", "a+b"},
        {"a&b=c", "a%26b%3Dc"},
        {"+%", "%2B%25"},
        {"~!'()", "%7E%21%27%28%29"},
        {"/?#[]@", "%2F%3F%23%5B%5D%40"},
        {"\n\t", "%0A%09"},
        {"礼包", "%E7%A4%BC%E5%8C%85"},
        {std::string("a\0b", 3), "a%00b"},
        {"\xff", "%FF"},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(percentEncoded(c.value), c.encoded);
    }
}

TEST(FormTextTest, FieldsKeepTheirOrderAndNames) {
    EXPECT_EQ(formText({}), "");
    EXPECT_EQ(formText({{"code", ""}}), "code=");
    EXPECT_EQ(
        formText(
            {{"channel", "apple"}, {"package_name", "org.example.chess"}, {"code", "A&B = C"}}),
        "channel=apple&package_name=org.example.chess&code=A%26B+%3D+C");
}

TEST(FormTextTest, MaskedTextHidesOnlyTheSecretValues) {
    const FormFields fields{{"channel", "apple"}, {"code", "SECRET 1"}, {"user_id", "12"}};
    EXPECT_EQ(maskedFormText(fields, {"code"}), "channel=apple&code=***&user_id=12");
    EXPECT_EQ(maskedFormText(fields, {}), formText(fields));
    EXPECT_EQ(maskedFormText({{"code", ""}}, {"code"}), "code=***");
}

}  // namespace
