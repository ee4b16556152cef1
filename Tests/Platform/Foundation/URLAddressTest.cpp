#include "Platform/Foundation/URLAddress.h"
#include "Support/Testing.h"

namespace kelvane {
namespace {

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
}  // namespace kelvane
