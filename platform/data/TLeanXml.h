#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <vector>

/// A pass of our own over the bytes of an XML file, for the large files that our programs read at every
/// opening. The toolkit's reader makes a token of every element and attribute; this one first walks the
/// whole file and checks it, and only if it is XML that any reader takes as it stands does it let its
/// elements be read, each as the toolkit's reader would give it. What it does not know for sure to be
/// so, it leaves to the toolkit: a document type, a processing instruction, a namespace, another
/// encoding, a character outside the common ones, and every fault. It reads the bytes where they lie,
/// which must outlive it.
class TLeanXml
{
public:
    /// A start tag of the file: where its '<' stands, how deep it lies, the root at depth 0, and where
    /// its element's content begins and where the element ends, past the tag that closes it.
    struct TStart {
        int offset;
        int depth;
        int content;
        int end;
    };
    struct TAttribute {
        QStringView name;
        QStringView value;
    };
    /// A start tag as a reader gives it: its attributes in their order, references resolved and blanks
    /// made spaces.
    struct TTag {
        QVarLengthArray<TAttribute, 16> attributes;
        const char* content = nullptr; ///< just past the tag
        bool empty = false;            ///< "<a/>": the tag is the whole element
    };

    TLeanXml(const char* begin, const char* end) : m_begin(begin), m_end(end) {}
    explicit TLeanXml(const QByteArray& bytes) : TLeanXml(bytes.constData(), bytes.constData() + bytes.size())
    {}

    /// Walks the whole file; true when it is XML that any reader takes as it stands, and only then may
    /// what follows be asked.
    bool scan();
    /// Every start tag, in the order of the file.
    const std::vector<TStart>& starts() const { return m_starts; }
    const char* at(const TStart& start) const { return m_begin + start.offset; }
    const char* at(int offset) const { return m_begin + offset; }
    const char* begin() const { return m_begin; }
    const char* end() const { return m_end; }

    /// The name of the tag at `tag`, which is plain ASCII: the scan takes no other.
    QLatin1String name(const char* tag) const;
    /// Reads the start tag at `tag`, appending its attributes' names and values to `scratch`, into which
    /// the views of `into` then point until `scratch` changes.
    void read(const char* tag, QString& scratch, TTag& into) const;
    /// Where the next markup after `p` stands, or the end; `p` when it stands there.
    const char* markup(const char* p) const;
    /// Appends the text from `p` up to the next markup to `out` as a reader gives it; answers where the
    /// markup stands, `p` when it stands there.
    const char* appendText(QString& out, const char* p) const;
    /// Appends the character section at `p` to `out`; answers past it, or null when none stands at `p`.
    const char* appendSection(QString& out, const char* p) const;
    /// Past the comment at `p`; null when none stands at `p`.
    const char* pastComment(const char* p) const;
    /// Past the character section at `p`; null when none stands at `p`.
    const char* pastSection(const char* p) const;

private:
    enum class Decode { Attribute, Text, Section };

    /// The character of UTF-8 at `p`, which is not ASCII; null when it is no common character.
    const char* character(const char* p, char32_t& c) const;
    /// The reference at `p`, which is '&'; null when it is none that a reader must know.
    const char* reference(const char* p, char32_t& c) const;
    /// Text up to the next markup or the end; null on a fault.
    const char* text(const char* p) const;
    /// An attribute's value from its opening quote to its closing one, which it answers; null on a fault.
    const char* value(const char* p) const;
    /// The end of a name that starts at `p`; null when no name starts there.
    const char* nameEnd(const char* p) const;
    /// Past the comment or character section at `p`, which is "<!"; null when it is neither or faulty.
    const char* declaration(const char* p) const;
    const char* prolog(const char* p) const;
    const char* startTag(const char* p, bool& empty) const;
    /// Past the blanks at `p`.
    const char* spaces(const char* p) const;
    /// Past the '=' after an attribute's name, blanks around it allowed, at the value's opening quote;
    /// null when there is no such quote.
    const char* assignment(const char* p) const;
    bool startsWith(const char* p, QLatin1String prefix) const;

    /// Appends [p, end), which the scan found sound, to `out` as a reader gives it: references resolved
    /// and line ends made one.
    void decode(QString& out, const char* p, const char* end, Decode how) const;
    /// The first `what` in [p, m_end), or m_end.
    const char* find(const char* p, QLatin1String what) const;

    const char* m_begin;
    const char* m_end;
    std::vector<TStart> m_starts;
};
