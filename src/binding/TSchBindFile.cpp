#include "binding/TSchBindFile.h"

#include "binding/BindAttributes.h"
#include "binding/TSchBind.h"
#include "data/TLeanXml.h"

#include <QByteArray>
#include <QXmlStreamReader>

namespace {

/// Hands the binding's elements of a file that the lean pass took on, each as the toolkit's reader
/// would give it. The binding wants one element in three of the drawing.
void hand(const TLeanXml& lean, const SchBindFile::TTake& take)
{
    QString scratch;
    QString text;
    TLeanXml::TTag tag;
    const char* swallowed = nullptr;
    for (const TLeanXml::TStart& start : lean.starts()) {
        const char* p = lean.at(start);
        if (p == swallowed)
            continue;
        // Emptied rather than cleared, so that it keeps its room for the next element.
        scratch.resize(0);
        scratch.append(lean.name(p));
        if (!TSchBind::ReadsElement(scratch))
            continue;
        const qsizetype nameLength = scratch.size();
        lean.read(p, scratch, tag);
        p = tag.content;
        bool taken = false;
        if (!tag.empty && TSchBind::TakesText(QStringView(scratch.constData(), nameLength))) {
            // The one token after the start tag: a text, a character section, or an element that the
            // toolkit's reader would have taken in its place and so never handed on.
            text.resize(0);
            const char* markup = lean.appendText(text, p);
            if (markup > p || lean.appendSection(text, p))
                taken = true;
            else if (p[1] != '/' && p[1] != '!')
                swallowed = p;
        }
        TBindElement element;
        element.name = QStringView(scratch.constData(), nameLength);
        for (const TLeanXml::TAttribute& attribute : tag.attributes)
            element.attributes.append({attribute.name, attribute.value});
        if (taken)
            element.text = QStringView(text.constData(), text.size());
        take(element);
    }
}

} // namespace

namespace SchBindFile {

void read(const QByteArray& bytes, const TTake& take)
{
    TLeanXml lean(bytes);
    if (lean.scan())
        return hand(lean, take);
    readWithToolkit(bytes, take);
}

void readWithToolkit(const QByteArray& bytes, const TTake& take)
{
    QXmlStreamReader reader(bytes);
    readWithToolkit(reader, take);
}

void readWithToolkit(QIODevice& file, const TTake& take)
{
    QXmlStreamReader reader(&file);
    readWithToolkit(reader, take);
}

void readWithToolkit(QXmlStreamReader& reader, const TTake& take)
{
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || !TSchBind::ReadsElement(reader.name()))
            continue;
        TBindElement element;
        element.name = reader.name();
        QString text;
        if (TSchBind::TakesText(element.name)) {
            // The token read next is the text, and the start element's own data goes with it: a script
            // reads no attribute.
            const QString name = element.name.toString();
            reader.readNext();
            if (reader.isCharacters())
                text = reader.text().toString();
            element.name = name;
            element.text = text;
            take(element);
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute& attribute : attributes)
            element.attributes.append({attribute.qualifiedName(), attribute.value()});
        take(element);
    }
}

void read(const QByteArray& bytes, TSchBind& bind)
{
    read(bytes, [&bind](const TBindElement& element) { bind.AddToken(element); });
}

} // namespace SchBindFile
