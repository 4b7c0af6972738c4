#include "metadata/tables/XmpNamespaces.h"
#include "metadata/xmp/XmpPacket.h"
#include "metadata/xmp/XmpToolkit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

TEST(XmpPacketCheck, DeclarationsDeepNestingAndUnclosedMarkupAreRefused)
{
    const std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\">"
                             "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><x>&b;</x>";
    struct Case {
        const char* what;
        std::string packet;
        XmpPacketVerdict verdict;
    };
    const Case cases[] = {
        {"plain", "<?xpacket begin=''?><x:xmpmeta a='>'><b/><!-- <c> --></x:xmpmeta><?xpacket end='w'?>",
         XmpPacketVerdict::kAccepted},
        {"entity bomb", bomb, XmpPacketVerdict::kDeclaration},
        {"entity alone", "<!ENTITY a 'b'><x/>", XmpPacketVerdict::kDeclaration},
        {"64 levels", Nested(kMaxXmpNesting), XmpPacketVerdict::kAccepted},
        {"65 levels", Nested(kMaxXmpNesting + 1), XmpPacketVerdict::kTooDeep},
        {"self-closing tags do not nest", std::string(1000, ' ') + "<a/><a/><a/>", XmpPacketVerdict::kAccepted},
        {"unclosed comment", "<x><!-- open", XmpPacketVerdict::kUnclosed},
        {"unclosed tag", "<x a='1", XmpPacketVerdict::kUnclosed},
        {"CDATA hides markup", "<x><![CDATA[<!DOCTYPE>]]></x>", XmpPacketVerdict::kAccepted},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckXmpPacket(c.packet), c.verdict) << c.what;
    }
}

class XmpToolkitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(RegisterProgramXmpNamespaces()); }
};

TEST_F(XmpToolkitTest, ReadsPropertiesOfStandardAndProgramSchemas)
{
    const std::string packet =
        std::string("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
                    "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
                    "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' xmlns:pixory='") +
        kPixoryNamespace +
        "' pixory:rating='4'><dc:subject><rdf:Bag><rdf:li>one</rdf:li><rdf:li>two</rdf:li></rdf:Bag>"
        "</dc:subject></rdf:Description></rdf:RDF></x:xmpmeta>";
    std::vector<XmpProperty> properties;
    ASSERT_EQ(ReadXmpProperties(packet, properties), XmpParseResult::kParsed);
    std::string all;
    for (const XmpProperty& p : properties)
        all += p.path + "=" + p.value + ";";
    EXPECT_NE(all.find("pixory:rating=4;"), std::string::npos) << all;
    EXPECT_NE(all.find("dc:subject[2]=two;"), std::string::npos) << all;

    std::vector<XmpProperty> none;
    EXPECT_EQ(ReadXmpProperties("<!DOCTYPE x><x/>", none), XmpParseResult::kRefused);
    EXPECT_EQ(ReadXmpProperties("not xml <", none), XmpParseResult::kRefused);
    EXPECT_TRUE(none.empty());
}

}  // namespace
