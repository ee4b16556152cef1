#include "Platform/Foundation/NSURL.h"
#include "Platform/Foundation/URLAddress.h"
#include "Support/Testing.h"

namespace {

using namespace std::string_view_literals;
using Part = std::optional<Text>;

TEST(NSURL, ReadsComponents) {
  // The text; scheme, host, path, query and fragment.
  const std::pair<TextView, std::vector<Part>> rows[] = {
      {u"http://ann:pw@example.org:80/a/b?x=1&y=?#top#?", {u"http", u"example.org", u"/a/b", u"x=1&y=?", u"top#?"}},
      {u"http://[2001:db8::1]:8080", {u"http", u"[2001:db8::1]", {}, {}, {}}},
      {u"http://host?q@x:y/z", {u"http", u"host", {}, u"q@x:y/z", {}}},
      {u"mailto:ann@example.org", {u"mailto", {}, u"ann@example.org", {}, {}}},
      {u"a/b:c", {{}, {}, u"a/b:c", {}, {}}},
      {u"/%e2%82%AC/%2F%25?%41", {{}, {}, u"/\x20AC//%", u"%41", {}}},
      {u"/%ff%00", {{}, {}, Text(u"/\xDCFF\0", 3), {}, {}}},
  };
  for (const auto& [text, parts] : rows) {
    const Ref<NSURL> url = NSURL::URLWithString(text);
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(url->absoluteString(), text);
    EXPECT_EQ((std::vector<Part>{url->scheme(), url->host(), url->path(), url->query(), url->fragment()}), parts);
  }
}

TEST(NSURL, RefusesWhatIsNoURL) {
  for (const TextView text : {u" "sv, u"http://a b"sv, u"a\0b"sv, u"a\x7F"sv, u"a\n"sv, u"%"sv, u"a%2"sv, u"#%2G"sv,
                              u"%-1"sv, u"%\xFF11\xFF11"sv, u":a"sv, u"1a:b"sv, u"h\xE9:b"sv, u"a_b:c"sv, u"\x161:b"sv})
    EXPECT_EQ(NSURL::URLWithString(text), nullptr) << testing::PrintToString(text);
}

TEST(NSURL, FileURLsKeepWhateverAPathHolds) {
  const std::tuple<TextView, bool, TextView, TextView, TextView> rows[] = {
      {u"/a b/c.tar.gz", false, u"file:///a%20b/c.tar.gz", u"c.tar.gz", u"gz"},
      {u"/a?b#c%d[e]", true, u"file:///a%3Fb%23c%25d%5Be%5D/", u"a?b#c%d[e]", u""},
      {u"/\xE9\xDCE9.\xD83D\xDE00", false, u"file:///%C3%A9%E9.%F0%9F%98%80", u"\xE9\xDCE9.\xD83D\xDE00",
       u"\xD83D\xDE00"},
  };
  for (const auto& [path, isFolder, address, last, extension] : rows) {
    const Ref<NSURL> url = NSURL::fileURLWithPath(path, isFolder);
    EXPECT_EQ(url->absoluteString(), address);
    EXPECT_EQ(url->path(), path);
    EXPECT_TRUE(isEqual(url, NSURL::URLWithString(address)));
    EXPECT_EQ(url->lastPathComponent(), last);
    EXPECT_EQ(url->pathExtension(), extension);
  }
  EXPECT_TRUE(NSURL::URLWithString(u"FiLe:")->isFileURL() && !NSURL::URLWithString(u"files:/a")->isFileURL());
  EXPECT_TRUE(NSURL::fileURLWithPath(u"a")->path()->ends_with(u"/a"));
  const TemporaryFolder folder;
  fs::create_directory(folder.path("gone"));
  fs::current_path(folder.path("gone"));
  fs::remove(folder.path("gone"));
  EXPECT_EQ(NSURL::fileURLWithPath(u"a"), nullptr);
  fs::current_path("/");
  const auto child = NSURL::URLWithString(u"file://host/a//?q#f")->URLByAppendingFileName("b\xFF", true);
  EXPECT_EQ(child->absoluteString(), u"file://host/a/b%FF/");
  EXPECT_EQ(child->path(), u"/a/b\xDCFF");
  EXPECT_EQ(NSURL::URLWithString(u"file:////")->path(), u"/");
}

TEST(NSURL, RemovesPercentEncoding) {
  EXPECT_EQ(stringByRemovingPercentEncoding(u"a+b%20c%2525"), u"a+b c%25");
  EXPECT_EQ(stringByRemovingPercentEncoding(u"%C3%A9%c3|\xDCC3%A9"), u"\xE9\xDCC3|\xE9") << "bytes, then characters";
  for (const TextView text : {u"%", u"%4", u"%%41", u"%4 1"})
    EXPECT_EQ(stringByRemovingPercentEncoding(text), std::nullopt) << testing::PrintToString(text);
}

TEST(URLAddress, IsASCII) {
  const std::pair<TextView, std::optional<std::string>> rows[] = {
      {u"http://h:8/a?b#c", "http://h:8/a?b#c"},
      {u"http://b\xFC"
       u"cher.example/\xE9?\xFC#x",
       "http://xn--bcher-kva.example/%C3%A9?%C3%BC#x"},
      {u"http://\xFC:\xE9@B\xDC"
       u"CHER.example:80",
       "http://%C3%BC:%C3%A9@xn--bcher-kva.example:80"},
      {u"http://stra\xDF"
       u"e.example?\xFC",
       "http://xn--strae-oqa.example?%C3%BC"},
      {u"http://[::1]:8/\xE9", "http://[::1]:8/%C3%A9"},
      {u"r\xE9l", "r%C3%A9l"},
      {u"http://a\x200D"
       u"b/",
       std::nullopt},
      {u"http://\xD800/", std::nullopt},
  };
  for (const auto& [text, address] : rows) EXPECT_EQ(asciiAddress(*NSURL::URLWithString(text)), address) << utf8(text);
  const Text endless = u"http://" + Text(100000, u'\xFC') + u"/";
  EXPECT_EQ(asciiAddress(*NSURL::URLWithString(endless)), std::nullopt);
}

}  // namespace
