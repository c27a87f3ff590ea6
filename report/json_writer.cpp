/*
 * Builds JSON text in one string, with a stack of the open containers beside it. The methods that
 * write a value or a key first call StartValue, which places the comma, the line break and the
 * indentation, unless a key has just been written. Open pushes a level and Close pops it.
 */
#include "report/json_writer.h"

#include "console/utf8.h"

namespace vorlix {

std::string JsonQuoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Where char is signed, UTF-8 bytes from 0x80 up would compare as negative and be escaped
        // without the cast.
        if (static_cast<unsigned char>(c) < 0x20) {
          out += HexEscape("\\u", static_cast<unsigned char>(c), 4);
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

void JsonWriter::StartValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // The outermost value needs no comma or new line.
  if (empty_.empty()) return;
  if (!empty_.back()) out_ += ',';
  empty_.back() = false;
  out_ += '\n';
  out_.append(2 * empty_.size(), ' ');
}

JsonWriter& JsonWriter::Open(char bracket) {
  StartValue();
  out_ += bracket;
  // Pushed after StartValue, so the bracket is indented at its parent's depth.
  empty_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
  // Needs an open container. An empty one closes on the same line, as "[]".
  const bool wasEmpty = empty_.back();
  empty_.pop_back();
  if (!wasEmpty) {
    out_ += '\n';
    out_.append(2 * empty_.size(), ' ');
  }
  out_ += bracket;
  return *this;
}

JsonWriter& JsonWriter::BeginObject() {
  return Open('{');
}

JsonWriter& JsonWriter::EndObject() {
  return Close('}');
}

JsonWriter& JsonWriter::BeginArray() {
  return Open('[');
}

JsonWriter& JsonWriter::EndArray() {
  return Close(']');
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  StartValue();
  out_ += JsonQuoted(key);
  out_ += ": ";
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
  StartValue();
  out_ += JsonQuoted(value);
  return *this;
}

JsonWriter& JsonWriter::Number(long value) {
  StartValue();
  out_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Null() {
  StartValue();
  out_ += "null";
  return *this;
}

}  // namespace vorlix
