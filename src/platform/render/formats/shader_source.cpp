/*
 * Splits the text of a shader into uniforms, keywords, a queue and the GLSL of both stages for
 * each pass. Parse feeds the Parser one line at a time, in order, because a line's meaning depends
 * on the directives before it. Plain lines go to AddCode as they are; a line that starts with @
 * goes through ReadDirective, which records what it says and returns the code that takes its
 * place. Each line read adds one line to both stages of the current pass, and the line numbers
 * depend on that.
 */
#include "platform/render/formats/shader_source.h"

#include <initializer_list>
#include <span>
#include <utility>

#include "platform/error.h"
#include "platform/text.h"

namespace ostrada {
namespace {

using Words = std::span<const std::string_view>;
using PropertyType = ShaderSource::PropertyType;

/// A variant of a shader is named by one bit for each keyword.
constexpr std::size_t kMaxKeywords = 32;

// Takes exactly one word: none, two or an unknown one end in the error, which lists the names,
// such as "expected one of on, off".
template <class Value>
Value Choose(Words words, std::initializer_list<std::pair<std::string_view, Value>> choices) {
  std::string names;
  for (const auto& [name, value] : choices) {
    if (words.size() == 1 && words[0] == name) return value;
    names += fmt::format("{}{}", names.empty() ? "" : ", ", name);
  }
  throw Error("expected one of {}", names);
}

int ReadQueue(Words words) {
  if (const auto number = words.size() == 1 ? TryParseInt(words[0]) : std::nullopt) return *number;
  return Choose<int>(words, {{"background", RenderQueue::kBackground},
                             {"opaque", RenderQueue::kOpaque},
                             {"transparent", RenderQueue::kTransparent},
                             {"overlay", RenderQueue::kOverlay}});
}

/// TYPE NAME, then optionally "=" and the initial value's numbers.
ShaderSource::Property ReadProperty(Words words) {
  // The "=" must stand alone between spaces: "float x =1" has "=1" as its third word and fails
  // here.
  if (words.size() < 2 || (words.size() > 2 && words[2] != "=")) throw Error("expected @property TYPE NAME = NUMBERS");
  const auto [type, count] =
      Choose<std::pair<PropertyType, std::size_t>>(words.first(1), {{"float", {PropertyType::Float, 1}},
                                                                    {"vec4", {PropertyType::Vector, 4}},
                                                                    {"mat4", {PropertyType::Matrix, 0}},
                                                                    {"sampler2D", {PropertyType::Texture, 4}},
                                                                    {"samplerCube", {PropertyType::Texture, 4}}});
  // Without numbers a texture starts as 1 1 1 1, which is white, and the other types start as
  // zeros.
  ShaderSource::Property property{std::string(words[1]), type, Vector4(type == PropertyType::Texture ? 1 : 0)};
  if (words.size() == 2) return property;

  const Words numbers = words.subspan(3);
  if (numbers.size() != count) throw Error("a {} takes {} numbers", words[0], count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<double> number = TryParseNumber(numbers[i]);
    if (!number) throw Error("\"{}\" is not a number", numbers[i]);
    property.initial[static_cast<int>(i)] = static_cast<float>(*number);
  }
  return property;
}

/// Reads a file line by line. What comes before the first pass is common to all passes, and what comes before a pass's
/// first stage is common to both of its stages.
class Parser {
 public:
  void ReadLine(std::string_view line) {
    if (!Trim(line).starts_with('@')) return AddCode(line);
    // Cuts off a trailing comment; without one, find gives npos and the whole line is kept. The
    // words are views into this string, which ends with the call, so whatever is kept of them has
    // to be copied.
    const std::string directive = ReplaceAll(line.substr(0, line.find("//")), "\t", " ");
    std::vector<std::string_view> words = Split(directive, ' ');
    std::erase(words, "");
    // The directive acts first, so the line that @pass returns already lands in the new pass.
    AddCode(ReadDirective(words[0], Words(words).subspan(1)));
  }

  ShaderSource Finish() && {
    if (source_.passes.empty()) throw Error("the shader has no @pass");
    return std::move(source_);
  }

 private:
  enum class Stage { Both, Vertex, Fragment };

  ShaderSource::Pass& Current() { return source_.passes.empty() ? common_ : source_.passes.back(); }

  void AddCode(std::string_view line) {
    // The stage that a line is not meant for gets an empty line, which keeps both equally long.
    Current().vertex.append(stage_ == Stage::Fragment ? "" : line).push_back('\n');
    Current().fragment.append(stage_ == Stage::Vertex ? "" : line).push_back('\n');
    ++line_count_;
  }

  /// Returns the code that stands for the directive.
  std::string ReadDirective(std::string_view name, Words words) {
    if (name == "@property") {
      // The property belongs to the whole shader, while its declaration lands only in the pass and
      // stage where the directive stands.
      source_.properties.push_back(ReadProperty(words));
      return fmt::format("uniform {} {};", words[0], words[1]);
    }
    if (name == "@pass") {
      source_.passes.push_back(common_);
      stage_ = Stage::Both;
      return fmt::format("#line {}", line_count_ + 2);
    }
    if (name == "@vertex") {
      stage_ = Stage::Vertex;
    } else if (name == "@fragment") {
      stage_ = Stage::Fragment;
    } else if (name == "@queue") {
      source_.queue = ReadQueue(words);
    } else if (name == "@keywords") {
      // Several @keywords lines add up, and the limit applies to their sum: 32 pass, a 33rd fails.
      source_.keywords.insert(source_.keywords.end(), words.begin(), words.end());
      if (source_.keywords.size() > kMaxKeywords) throw Error("a shader may have {} keywords", kMaxKeywords);
    } else {
      // Before the first @pass this changes the common state, which later passes copy; after it,
      // the current pass alone.
      ReadState(name, words, Current().state);
    }
    return "";
  }

  static void ReadState(std::string_view name, Words words, RenderState& state) {
    if (name == "@blend") {
      using enum BlendMode;
      state.blend =
          Choose<BlendMode>(words, {{"off", Off}, {"alpha", Alpha}, {"additive", Additive}, {"multiply", Multiply}});
    } else if (name == "@cull") {
      using enum CullMode;
      state.cull = Choose<CullMode>(words, {{"off", Off}, {"back", Back}, {"front", Front}});
    } else if (name == "@depth_test") {
      state.depth_test = Choose<DepthTest>(words, {{"on", DepthTest::LessOrEqual}, {"off", DepthTest::Always}});
    } else if (name == "@depth_write") {
      state.depth_write = Choose<bool>(words, {{"on", true}, {"off", false}});
    } else {
      throw Error("unknown directive {}", name);
    }
  }

  ShaderSource source_;
  ShaderSource::Pass common_;
  Stage stage_ = Stage::Both;
  int line_count_ = 0;
};

}  // namespace

ShaderSource ShaderSource::Parse(std::string_view text) {
  Parser parser;
  int number = 0;
  for (std::string_view line : SplitLines(text)) {
    ++number;
    try {
      parser.ReadLine(line);
    } catch (const Error& error) {
      throw Error("line {}: {}", number, error.what());
    }
  }
  return std::move(parser).Finish();
}

}  // namespace ostrada
