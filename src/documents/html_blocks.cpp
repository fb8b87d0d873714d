#include "documents/html_blocks.h"

#include <gumbo.h>

#include <memory>

#include "documents/elements.h"

bool Html_parser_built() { return true; }

namespace {

// The parser's options: it keeps no list of the page's errors, which it
// would fill with a copy of every open element for each (gigabytes for a
// page of many thousand unclosed elements).
GumboOptions Options() {
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  return options;
}

struct Gumbo_deleter {
  void operator()(GumboOutput* output) const {
    const GumboOptions options = Options();
    gumbo_destroy_output(&options, output);
  }
};

Element_kind Kind(const GumboElement& element) {
  if (element.tag_namespace != GUMBO_NAMESPACE_HTML) return Element_kind::skipped;
  if (element.tag == GUMBO_TAG_UNKNOWN) return Element_kind::block;
  return Kind_of_element(gumbo_normalized_tagname(element.tag));
}

struct Collector {
  std::string_view document;
  std::vector<Text_block> blocks;
  Text_block current;
  std::size_t nodes = 0;

  void End_block() {
    if (!current.empty()) blocks.push_back(std::move(current));
    current.clear();
  }

  void Text(const GumboText& text) {
    const GumboStringPiece& original = text.original_text;
    const std::size_t node = nodes++;
    if (original.data == nullptr || original.length == 0) return;
    const std::size_t offset = static_cast<std::size_t>(original.data - document.data());
    const std::string_view source(original.data, original.length);
    if (offset > document.size() || source.size() > document.size() - offset) return;
    // The parser joins text across a tag it drops (a stray end tag): that
    // node is read, but nothing goes into it.
    if (source.find('<') != std::string_view::npos) {
      current.push_back({std::string(text.text), offset, offset + source.size(), node, false, false});
      return;
    }
    Append_text_node(source, offset, node, false, current);
  }
};

}  // namespace

std::vector<Text_block> Html_blocks(std::string_view document) {
  const GumboOptions options = Options();
  const std::unique_ptr<GumboOutput, Gumbo_deleter> output(
      gumbo_parse_with_options(&options, document.data(), document.size()));
  Collector collector{document, {}, {}, 0};
  if (!output) return {};
  // Depth first, without recursion: a page may nest deeply.
  struct Frame {
    const GumboNode* node;
    unsigned int next = 0;  // the child to visit next
  };
  std::vector<Frame> stack{{output->document}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const GumboNode* node = frame.node;
    const GumboVector* children = nullptr;
    if (node->type == GUMBO_NODE_DOCUMENT) children = &node->v.document.children;
    if (node->type == GUMBO_NODE_ELEMENT) children = &node->v.element.children;
    if (frame.next == 0) {
      switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
          collector.Text(node->v.text);
          break;
        case GUMBO_NODE_ELEMENT: {
          const Element_kind kind = Kind(node->v.element);
          if (kind != Element_kind::inline_text) collector.End_block();
          if (kind == Element_kind::skipped) children = nullptr;
          break;
        }
        default:  // comments, CDATA, <template>'s content
          break;
      }
    }
    if (children != nullptr && frame.next < children->length) {
      const auto* child = static_cast<const GumboNode*>(children->data[frame.next++]);
      stack.push_back({child});
      continue;
    }
    if (node->type == GUMBO_NODE_ELEMENT && Kind(node->v.element) == Element_kind::block) collector.End_block();
    stack.pop_back();
  }
  collector.End_block();
  return std::move(collector.blocks);
}
