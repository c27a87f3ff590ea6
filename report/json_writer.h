// A small writer of indented JSON, enough for the report: objects, arrays,
// strings, whole numbers and null. The caller keeps the structure right
// (a Key before each value in an object, every Begin matched by its End);
// the writer places the commas, the line breaks and the indentation, and
// escapes every string.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

// `text`, which must be UTF-8, as a JSON string with its quotes: the quote,
// the backslash and every control character escaped, all else as it is.
std::string JsonQuoted(std::string_view text);

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view value);
  JsonWriter& Number(long value);
  JsonWriter& Null();

  // The document so far, with a line end after the last value.
  std::string Text() const { return out_ + "\n"; }

 private:
  // Starts a value: after a comma and a new line in a container, unless a
  // key has just been written.
  void StartValue();
  JsonWriter& Open(char bracket);
  JsonWriter& Close(char bracket);

  std::string out_;
  std::vector<bool> empty_;  // per open container: nothing in it yet
  bool afterKey_ = false;
};

}  // namespace vorlix
