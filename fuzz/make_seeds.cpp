// Writes seed corpora for the fuzz targets:
//   fuzz_seeds gif DIR       GIFs from our writer, whole and damaged
//   fuzz_seeds jpeg DIR      JPEGs from libjpeg's compressor
//   fuzz_seeds list DIR      smilies lists naming the list target's pictures
//   fuzz_seeds theme DIR     theme files naming the theme target's pictures
//   fuzz_seeds package DIR   packages our builder makes of those lists
//   fuzz_seeds richview DIR  operation scripts for richview_fuzz
//   fuzz_seeds still DIR     PNGs of the theme tests' pictures for still_picture_fuzz
//   fuzz_seeds demo DIR      text files for richview_demo_fuzz
//   fuzz_seeds document DIR  documents of every item kind for document_format_fuzz
//   fuzz_seeds text DIR      plain texts for plain_text_fuzz
//   fuzz_seeds html DIR      pages the HTML writer made of read pages, for html_import_fuzz
//   fuzz_seeds rtf DIR       rich text our writer made of documents, and some in a word
//                            processor's manner, for rtf_import_fuzz
// The files are kept small, as fuzzing likes them.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// jpeglib.h wants size_t and FILE declared before it.
#include <jpeglib.h>

#include "richview/document/standalone_document.h"
#include "fuzz/set_fixtures.h"
#include "pictures/gif_writer.h"
#include "richview/document/control_item.h"
#include "richview/document/text_item.h"
#include "richview/formats/document_writer.h"
#include "richview/formats/html_reader.h"
#include "richview/formats/html_writer.h"
#include "richview/formats/rtf_writer.h"
#include "smilies/package_builder.h"
#include "tests/richview/document/test_data.h"
#include "tests/support/every_kind_document.h"
#include "tests/support/odd_gif_writer.h"
#include "tests/tools/theme_pictures.h"

using namespace quorix;

namespace {

std::mt19937 rng(7);

std::vector<std::uint8_t> Noise(int w, int h, int colors) {
  std::vector<std::uint8_t> v(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<std::uint8_t>((i / 7 + rng() % 3) % colors);
  return v;
}

TGIFColorTable Table(int n) {
  TGIFColorTable t(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) t[i] = {static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 91), static_cast<std::uint8_t>(i * 13)};
  return t;
}

test::TOddGifImage Base(int w, int h, int frames, int colors) {
  test::TOddGifImage image;
  image.Width = w;
  image.Height = h;
  image.GlobalColorTable = Table(colors);
  for (int i = 0; i < frames; ++i) {
    test::TOddGifFrame f;
    f.Left = i;
    f.Top = i;
    f.Width = w - i;
    f.Height = h - i;
    f.Indices = Noise(f.Width, f.Height, colors);
    f.ControlExtension = true;
    f.Delay = 10 * i;
    f.Disposal = i % 4;
    f.Transparent = i % 2 == 1;
    f.TransparentIndex = 1;
    f.Interlaced = i % 3 == 2;
    if (i == 1) f.LocalColorTable = Table(4);
    image.Frames.push_back(std::move(f));
  }
  return image;
}

void WriteGifSeeds(const std::filesystem::path& dir) {
  std::vector<std::pair<std::string, test::TOddGifImage>> seeds;
  seeds.push_back({"plain", Base(16, 12, 1, 16)});
  seeds.push_back({"animated", Base(24, 20, 4, 64)});
  test::TOddGifImage loop = Base(10, 10, 3, 4);
  loop.LoopCount = 0;
  seeds.push_back({"loop", loop});
  test::TOddGifImage junk = Base(8, 8, 1, 2);
  junk.JunkBeforeSignature = "JUNK";
  seeds.push_back({"junk", junk});
  test::TOddGifImage noTrailer = Base(12, 9, 2, 16);
  noTrailer.WriteTrailer = false;
  seeds.push_back({"no_trailer", noTrailer});
  test::TOddGifImage cut = Base(30, 30, 2, 256);
  cut.CutAfter = 700;
  seeds.push_back({"cut", cut});
  test::TOddGifImage empties = Base(8, 8, 1, 16);
  empties.TrailingEmptyFrames = 2;
  seeds.push_back({"trailing_empty", empties});
  test::TOddGifImage unknown = Base(8, 8, 2, 16);
  unknown.Frames[1].RawBytesBefore = "\x99\x01\x02";
  seeds.push_back({"unknown_block", unknown});
  test::TOddGifImage frozen = Base(64, 64, 1, 256);
  frozen.ClearCodeWhenFull = false;
  frozen.SubBlockSize = 100;
  seeds.push_back({"deferred_clear", frozen});
  test::TOddGifImage comment = Base(6, 6, 1, 8);
  comment.Frames[0].Extensions.push_back({0xFE, "a comment"});
  comment.Version = "87a";
  seeds.push_back({"comment", comment});
  // The largest screen that loads, with a frame far larger than the screen.
  test::TOddGifImage huge = Base(4, 4, 1, 4);
  huge.Width = 16384;
  huge.Height = 4096;
  huge.Frames[0].Width = huge.Frames[0].Height = 65535;
  seeds.push_back({"huge", huge});
  for (const auto& [name, image] : seeds) std::ofstream(dir / (name + ".gif"), std::ios::binary) << WriteGif(image);
}

std::string Jpeg(int w, int h, bool gray, bool progressive, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = gray ? 1 : 3;
  cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(w) * cinfo.input_components);
  while (cinfo.next_scanline < cinfo.image_height) {
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<unsigned char>(i * 5 + cinfo.next_scanline * 3 + rng() % 16);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

void WriteJpegSeeds(const std::filesystem::path& dir) {
  auto write = [&](const char* name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; };
  write("baseline.jpg", Jpeg(16, 16, false, false, 75));
  write("gray.jpg", Jpeg(13, 7, true, false, 90));
  write("progressive.jpg", Jpeg(24, 16, false, true, 60));
  write("gray_progressive.jpg", Jpeg(9, 9, true, true, 50));
}

std::string Utf16WithMark(std::u16string_view text, bool bigEndian = false) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : text) {
    const char low = static_cast<char>(c & 0xFF);
    const char high = static_cast<char>(c >> 8);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// Lists over the pictures of WriteListFolder: sets that pack and read back,
// sets that pack and read back damaged, each way a build fails, and one past
// the smiley limit with codes given twice.
const std::map<std::string, std::string>& ListSeeds() {
  static const std::map<std::string, std::string> lists = {
      {"groups.txt", "width=200\r\nheight=150\r\n[Faces]\r\na.gif|(:-))\r\nb.jpg|(;))\r\n[Other]\r\na.gif|(x)\r\n"},
      {"loose.txt", "Width = 9999 // wide\nheight=0\na.GIF|(a)\n\n[g]\n b.jpg | (b b) // comment\n[]\na.gif|(a)\n"},
      {"damaged.txt", "width=100\nheight=100\n[g]\nempty.gif|(e)\nscreen.gif|(s)\n"},
      {"failures.txt", "width=100\nheight=100\na.gif|(1)\nhuge.jpg|(h)\ndir.gif|(d)\nmissing.gif|(m)\na.png|(p)\na.gif\n"},
      {"header.txt", "height=100\nwidth=abc\n"},
      {"utf16.txt", Utf16WithMark(u"width=200\r\nheight=100\r\n[\u0416]\r\na.gif|(\u263A)")},
      {"utf8.txt", "\xEF\xBB\xBFwidth=300\nheight=200\n[\xD0\x9B\xD0\xB8\xD1\x86\xD0\xB0]\na.gif|(\xE2\x98\xBA)\n"
                   "[0123456789abcdefg]\n"},
      {"thousand.txt", [] {
         std::string list = "width=100\nheight=100\n";
         for (int i = 0; i < 1000; ++i) list += "a.gif|(" + std::to_string(i % 500) + ")\n";
         return list;
       }()},
      {"eleven.txt", "width=100\nheight=100\n[1]\n[2]\n[3]\n[4]\n[5]\n[6]\n[7]\n[8]\n[9]\n[10]\n[11]\na.gif|(x)\n"},
  };
  return lists;
}

void WriteListSeeds(const std::filesystem::path& dir) {
  for (const auto& [name, text] : ListSeeds()) std::ofstream(dir / name, std::ios::binary) << text;
}

// Themes over the pictures of WriteThemeFolder: every picture once, a theme
// of several sections, one in Latin-1, codes the list cannot hold, and one
// with nothing to import.
void WriteThemeSeeds(const std::filesystem::path& dir) {
  const std::map<std::string, std::string> themes = {
      {"all.theme",
       "Name=Happy Faces\nAuthor=Test\n[default]\n# the faces\nsmile.png :-) :)\n! cool.gif 8-)\nbeer.jpg (b)\n"
       "wide.gif :w:\nstar.svg :s:\nscreen.gif :x:\nempty.png :e:\ndir.png :d:\nmissing.png :m:\nsmile2.png :dup:\n"},
      {"sections.theme", "[MSN]\ncool.gif (c)\n[Default]\nbeer.jpg a//b :beer:\nsmile.png\n\tcool.gif\t:c:\n[other]\nsmile.png :o:\n"},
      {"latin1.theme", "Name=Caf\xE9 \xE0 la carte\r\n[default]\r\ncool.gif :caf\xE9:\r\nsmile.png 123456789012345678901234567890123 \xFF\r\n"},
      {"nothing.theme", "Name=Empty\n[default]\nstar.svg :s:\nmissing.png :m:\n"},
  };
  for (const auto& [name, text] : themes) std::ofstream(dir / name, std::ios::binary) << text;
}

// The packages of the lists that build, made in a folder of the list
// target's pictures.
void WritePackageSeeds(const std::filesystem::path& dir) {
  const std::filesystem::path out = std::filesystem::absolute(dir);
  const std::filesystem::path previous = std::filesystem::current_path();
  test::TempDir folder;
  fuzz::WriteListFolder(folder);
  std::filesystem::current_path(folder.Path());
  for (const auto& [name, text] : ListSeeds()) {
    folder.Write("Smilies_serv.txt", text);
    // Larger packages would be cut by the target's -max_len anyway.
    if (!BuildSmiliesPackage() || SmiliesPackage.size() > 16384) continue;
    std::ofstream(out / (std::filesystem::path(name).stem().string() + ".pkg"), std::ios::binary)
        << SmiliesPackage.Bytes();
  }
  std::filesystem::current_path(previous);
}

// --- scripts for richview_fuzz: each byte a choice, as that target reads them

// A script for richview_fuzz: operations and their arguments, encoded as its
// choices decode them (Op and Byte one byte each, Range two, big-endian).
class TScript {
 public:
  TScript& Op(int op) { return Byte(op); }
  TScript& Byte(int b) {
    bytes_ += static_cast<char>(b);
    return *this;
  }
  TScript& Range(int lo, int value) {
    const int v = value - lo;
    return Byte(v >> 8 & 0xFF).Byte(v & 0xFF);
  }
  // Text of the alphabet's letters (indices into it), in a style and paragraph.
  TScript& Text(std::initializer_list<int> letters, int style, int paraChoice) {
    Op(0).Byte(static_cast<int>(letters.size()));
    for (int l : letters) Byte(l);
    return Byte(style).Byte(paraChoice);
  }
  // A hot GIF (one of the target's own), middle-aligned.
  TScript& HotGif(int paraChoice, int gif) { return Op(3).Byte(paraChoice).Byte(3).Byte(gif).Byte(1); }
  TScript& Tick(int ms) { return Op(20).Range(0, ms); }
  TScript& Paint(int l, int t, int w, int h) {
    return Op(19).Range(-50, l).Range(-50, t).Range(-10, w).Range(-10, h);
  }
  TScript& Resize(int w, int h) { return Op(11).Byte(1).Range(0, w).Range(0, h); }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

void WriteRichViewSeeds(const std::filesystem::path& dir) {
  auto write = [&](const char* name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; };
  // A page of smilies as the viewer builds it, animated, scrolled and pointed at.
  TScript page;
  page.HotGif(2, 0);
  for (int i = 1; i < 8; ++i) page.HotGif(0, i % 3);
  page.Op(8).Tick(100).Tick(250).Paint(0, 0, 200, 150);
  page.Op(14).Byte(2).Range(-100, 40).Tick(60);
  page.Op(15).Range(-40, 30).Range(-40, 20).Byte(1).Op(17).Byte(0).Range(-40, 30).Range(-40, 20).Byte(1);
  page.Op(21).Byte(0).Tick(500).Op(21).Byte(1).Tick(40).Paint(10, 10, 50, 30);
  write("smilies_page", page.Bytes());
  // Text in every paragraph, formatted at several sizes and alignments.
  TScript text;
  for (int p = 0; p < 10; ++p) text.Text({0, 1, 3, 2, 26, 3, 27, 4, 0, 12, 3, 19, 25}, p % 11, p);
  text.Op(8).Resize(0, 0).Op(9).Resize(120, 300).Op(12).Byte(1).Op(9).Paint(-5, 20, 400, 60);
  text.Text({21, 22, 3, 23, 8, 13, 14, 9, 18}, 5, 0).Op(10).Op(13).Byte(0).Byte(1).Op(14).Byte(0).Range(-100, 3);
  write("text", text.Bytes());
  // Pictures of any size between words, with breaks, bars and margins.
  TScript mixed;
  mixed.Text({0, 0, 3, 1}, 0, 1).Op(2).Byte(0).Byte(0).Byte(1).Range(0, 300).Byte(1).Range(0, 20).Byte(0).Byte(4);
  mixed.Op(5).Byte(3).Byte(2).Op(6).Byte(1).Byte(4).HotGif(5, 1).Op(8);
  mixed.Op(13).Byte(4).Range(0, 20).Range(0, 0).Range(0, 40).Range(0, 5).Op(9).Op(13).Byte(1).Byte(0);
  mixed.Op(23).Op(9).Op(7).Byte(0).Op(8).Paint(0, 0, 500, 500);
  write("mixed", mixed.Bytes());
  // Noise.
  for (int n : {64, 512}) {
    std::string bytes(static_cast<std::size_t>(n), '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    write(n == 64 ? "noise_short" : "noise_long", bytes);
  }
}

// still_picture_fuzz takes a PNG after a first byte of 0 (a BMP after 1),
// without the format's signature, which it puts back.
std::string StillSeed(const std::string& png) { return std::string(1, '\0') + png.substr(8); }

// The theme tests' pictures as PNGs: a shaded face
// with soft edges on a transparent ground, stripes of a few colours with a
// faint corner, and a grainy shading of more colours than a GIF holds.
void WriteStillSeeds(const std::filesystem::path& dir) {
  test::TempDir scratch;
  auto write = [&](const char* name, const TBitmap& picture) {
    std::ofstream(dir / name, std::ios::binary) << StillSeed(fuzz::PngOf(picture, scratch));
  };
  write("face.png", test::ShadedFace(20));
  // The face damaged: a byte of its image data changed (its chunk starts at
  // byte 33, after the header's), and the file cut inside its image data.
  const std::string face = fuzz::PngOf(test::ShadedFace(20), scratch);
  std::string changed = face;
  changed[33 + 8 + 4] = static_cast<char>(changed[33 + 8 + 4] ^ 0x20);
  std::ofstream(dir / "face_bad_crc.png", std::ios::binary) << StillSeed(changed);
  std::ofstream(dir / "face_cut.png", std::ios::binary) << StillSeed(face.substr(0, face.size() / 2));
  write("stripes.png", test::FewColours(12));
  TBitmap grain(24, 16);
  std::mt19937 random(3);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x)
      grain.Scanline(y)[x] = test::Argb(255, x * 10 + static_cast<int>(random() % 9), y * 15, static_cast<int>(random() % 256));
  write("grain.png", grain);
}

// Texts for the demo: headings, empty lines, a line long enough to wrap,
// right-to-left lines among left-to-right ones, every line end, UTF-16 in
// both orders, a UTF-8 mark, and bytes that are no UTF-8.
void WriteDemoSeeds(const std::filesystem::path& dir) {
  auto write = [&](const char* name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; };
  std::string wrap = "# Heading\n\n";
  for (int i = 0; i < 30; ++i) wrap += "wrapping words ";
  write("lines.txt", wrap + "\r\n#  \r#\n\tTab\tstops\n\n\n");
  write("mixed_rtl.txt", "left to right\n\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D world\n# \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7\n123 "
                         "\xD7\x90\n");
  write("utf16le.txt", Utf16WithMark(u"# \u0417\u0430\u0433\r\n\u05E9\u05DC\u05D5\u05DD \u263A\r\nplain\U0001F600", false));
  write("utf16be.txt", Utf16WithMark(u"# Title\n\u0627\u0644\u0639\u0631\u0628\u064A\u0629\nodd", true) + "x");
  write("utf8_mark.txt", "\xEF\xBB\xBF# \xE2\x98\xBA\n\xE4\xB8\xAD\xE6\x96\x87\n");
  write("not_utf8.txt", "Caf\xE9 \xE0 la carte\n\xFF\xFE\xC0\x80 cut \xE2\x98\n");
}

// Documents as the export writes them: one of every item kind and style, one
// whose tags are strings, one with a control's placeholder, the least one.
void WriteDocumentSeeds(const std::filesystem::path& dir) {
  auto write = [&](const char* name, const TCustomRVData& doc, const TRVStyle& sheet) {
    std::ofstream(dir / name, std::ios::binary) << WriteRVDocument(doc, sheet);
  };
  test::TTwoSquares images;
  TRVStyle sheet;
  test::MakeEveryKindStyles(sheet);
  test::TestData every(&sheet);
  test::AddEveryKindItems(every, &images);
  write("every_kind.qrd", every, sheet);

  TRVStyle plain;
  test::TestData tags(&plain, {rvoTagsArePChars});
  tags.AddItem(u"tagged", RichViewTextItemClass(&tags));
  tags.SetItemTag(0, TRVTag::FromString("a tag"));
  tags.AddItemR("control", std::make_unique<TRVControlItemInfo>(&tags, nullptr, rvvaMiddle));
  write("string_tags_control.qrd", tags, plain);

  test::TestData least(&plain);
  write("empty.qrd", least, plain);
}

// Plain texts: every line end, both byte-order marks, 8-bit text, an empty line.
void WriteTextSeeds(const std::filesystem::path& dir) {
  auto write = [&](const char* name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; };
  write("lf.txt", "first line\n\nthird, then an end\n");
  write("crlf_cr.txt", "one\r\ntwo\rthree");
  write("utf16le.txt", Utf16WithMark(u"\u041F\u0440\u0438\u0432\u0435\u0442\r\n\U0001F600", false));
  write("utf16be.txt", Utf16WithMark(u"odd\nlength", true) + "x");
  write("utf8_mark.txt", "\xEF\xBB\xBF\xE2\x98\xBA\n");
  write("cp1251.txt", "\xCF\xF0\xE8\xE2\xE5\xF2\n");
}

// Documents read from small pages (styles, links, lists, a table, a picture,
// right-to-left text) and written by the HTML writer, pictures inline.
void WriteHtmlSeeds(const std::filesystem::path& dir) {
  TGifWriterImage image;
  image.Width = image.Height = 1;
  image.GlobalColorTable = {{0, 0, 0}, {255, 255, 255}};
  TGifWriterFrame frame;
  frame.Width = frame.Height = 1;
  frame.Indices = {1};
  image.Frames.push_back(frame);
  const std::string gif = WriteGif(image);
  std::string gifUri = "data:image/gif;base64,";
  static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < gif.size(); i += 3) {
    unsigned n = static_cast<unsigned char>(gif[i]) << 16;
    if (i + 1 < gif.size()) n |= static_cast<unsigned char>(gif[i + 1]) << 8;
    if (i + 2 < gif.size()) n |= static_cast<unsigned char>(gif[i + 2]);
    gifUri += table[n >> 18];
    gifUri += table[(n >> 12) & 63];
    gifUri += i + 1 < gif.size() ? table[(n >> 6) & 63] : '=';
    gifUri += i + 2 < gif.size() ? table[n & 63] : '=';
  }
  const std::pair<const char*, std::string> pages[] = {
      {"styles.html", "<style>.r{color:red;font-size:14pt}</style><p class=r>red <b>bold <i>both</i></b> "
                      "<u>under</u> <s>struck</s> x<sub>2</sub> y<sup>3</sup></p><p align=center>centred</p>"},
      {"links.html", "<p><a href='https://example.org/'>a link<br>on two lines</a> and <a href=x><img src='" +
                         gifUri + "'></a></p><hr><p dir=rtl>\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D</p>"},
      {"lists.html", "<ul><li>one<li>two<ol><li>a<li>b</ol></ul><pre>a\tb\n  c</pre><blockquote>q</blockquote>"},
      {"table.html", "<table><tr><th>h<th>i<tr><td>1<td>2</table><p>a<br><br>b</p><p><br></p>"},
  };
  for (const auto& [name, html] : pages) {
    TRVStyle style;
    TStandaloneDocument doc(style);
    LoadHtml(html, ".", doc);
    THtmlSaveOptions options;
    options.InlinePictures = true;
    std::vector<THtmlPictureFile> pictures;
    std::ofstream(dir / name, std::ios::binary) << WriteHtml(doc, options, "pictures", pictures);
  }
}

// Rich text: the every-kind document and a read page as our writer makes
// them, and a few files as word processors write them (tables, lists,
// fields, shapes' pictures, footnotes, code pages, Unicode with stand-ins).
void WriteRtfSeeds(const std::filesystem::path& dir) {
  auto write = [&](const char* name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; };
  test::TTwoSquares images;
  TRVStyle sheet;
  test::MakeEveryKindStyles(sheet);
  test::TestData every(&sheet);
  test::AddEveryKindItems(every, &images);
  write("every_kind.rtf", WriteRtf(every));
  TRVStyle style;
  TStandaloneDocument page(style);
  LoadHtml("<p>a <a href='https://example.org/'>link</a><br>line</p><table><tr><td>1<td>2</table>"
           "<p dir=rtl>\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D</p>",
           ".", page);
  write("page.rtf", WriteRtf(page));
  const std::string head =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
      "{\\f1\\fnil\\fcharset204 Times New Roman;}{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
      "{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}\r\n"
      "{\\stylesheet{\\s0\\snext0 Normal;}{\\s1\\qc\\b\\fs32\\sbasedon0 heading 1;}{\\*\\cs10 Default;}}\r\n"
      "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n";
  write("word_processor.rtf",
        head + "\\pard\\s1\\sa200\\sl276\\slmult1 Title\\par\r\n"
               "\\pard\\sa200\\f0\\fs22 Some {\\b bold} and {\\i\\ul italic} text, "
               "{\\field{\\*\\fldinst{HYPERLINK \"https://example.org/\"}}{\\fldrslt{\\ul\\cf1 a link}}}.\\par\r\n"
               "{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}"
               "\\fi-360\\li720 first item\\par\r\n"
               "{\\f1\\lang1049 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2} \\u1055?\\u1088?\\par\r\n}\r\n");
  write("table.rtf",
        head + "\\trowd\\trgaph108\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row\r\n"
               "\\trowd\\cellx2000\\cellx4000\\pard\\intbl\\cell{\\cf2 d}\\cell\\row\\pard after"
               "{\\footnote\\pard\\plain note}\\par}");
  write("picture.rtf",
        head + "{\\*\\shppict{\\pict\\pngblip\\picw1\\pich1\\picwgoal15\\pichgoal15\r\n"
               "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
               "0000000d4944415478da63f8ffff3f0005fe02fea7d6a1d90000000049454e44ae426082}}"
               "{\\nonshppict{\\pict\\wmetafile8\\picw26\\pich26 0100090000}}"
               "{\\header\\pard page}{\\*\\annotation x}{\\pict\\jpegblip\\bin4 \xFF\xD8\xFF\xD9}\\par}");
  // The same PNG damaged as files are: a byte of its image data changed
  // (its CRC no longer holds), and cut inside its image data.
  write("damaged_pictures.rtf",
        head + "{\\pict\\pngblip 89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
               "0000000d4944415478da64f8ffff3f0005fe02fea7d6a1d90000000049454e44ae426082}"
               "{\\pict\\pngblip 89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
               "0000000d4944415478da63f8ff}\\par}");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds gif|jpeg|list|theme|package|richview|still|demo|document|text|html|rtf DIR\n");
    return 2;
  }
  const std::string kind = argv[1];
  const std::filesystem::path dir = argv[2];
  std::filesystem::create_directories(dir);
  if (kind == "gif") {
    WriteGifSeeds(dir);
  } else if (kind == "jpeg") {
    WriteJpegSeeds(dir);
  } else if (kind == "list") {
    WriteListSeeds(dir);
  } else if (kind == "theme") {
    WriteThemeSeeds(dir);
  } else if (kind == "package") {
    WritePackageSeeds(dir);
  } else if (kind == "richview") {
    WriteRichViewSeeds(dir);
  } else if (kind == "still") {
    WriteStillSeeds(dir);
  } else if (kind == "demo") {
    WriteDemoSeeds(dir);
  } else if (kind == "document") {
    WriteDocumentSeeds(dir);
  } else if (kind == "text") {
    WriteTextSeeds(dir);
  } else if (kind == "html") {
    WriteHtmlSeeds(dir);
  } else if (kind == "rtf") {
    WriteRtfSeeds(dir);
  } else {
    return 2;
  }
  return 0;
}
