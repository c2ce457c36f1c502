// Free-format input.
//
// Values are separated by blanks, commas or line ends; r*v stands for r copies of v. An empty value between two
// commas leaves its variable as it is, and so does a slash for all that remain. A read starts on a new line, takes
// as many lines as it needs and drops the rest of the last one.
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace thalweg {

class InputStream;

/// A variable to be read. An `int` takes the 16-bit range of counts and codes, a `long` the 32-bit range.
/// A logical is T or F, with or without points; a text is a word, or stands between apostrophes.
using Variable = std::variant<int*, long*, float*, double*, bool*, std::string*>;

/// Stores what `text` stands for, or ends the run with an input error that points at the stream's current line.
void convert(const InputStream& source, std::string_view text, Variable variable);

/// One read. Use it directly where a count and the values that it announces belong to the same list.
class ListReader {
public:
    explicit ListReader(int unit);
    ~ListReader();
    ListReader(const ListReader&) = delete;
    ListReader& operator=(const ListReader&) = delete;

    /// Reads the next items, each a variable or a range of variables.
    template <class... Items>
    void take(Items&&... items) {
        (take_item(items), ...);
    }

    /// Whether the input ends where the next value should be.
    bool at_end();

    /// Whether a slash has ended the read, so that the variables still to come keep their values.
    bool slashed() const { return slashed_; }

private:
    template <class Item>
    void take_item(Item& item) {
        if constexpr (std::is_constructible_v<Variable, Item*>) {
            take_variable(&item);
        } else {
            for (auto& element : item)
                take_item(element);
        }
    }

    void take_variable(Variable variable);
    void next_value();
    int repeat_count();
    std::string quoted_text();

    InputStream& stream_;
    std::optional<std::string> value_; ///< none for an empty value
    int copies_ = 0;                   ///< how many more variables take `value_`
    bool after_value_ = false;         ///< then the next comma only separates
    bool slashed_ = false;
};

} // namespace thalweg
