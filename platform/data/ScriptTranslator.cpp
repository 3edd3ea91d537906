/*
 * Turns a source made of procedures, each written as a name, parameters in parentheses and a body
 * in braces, into the text of JavaScript function expressions. The source is first cut whole into
 * tokens; then each header is parsed and its body copied token by token, with braces counted,
 * `result` renamed and `exit` made a return. The names that a body calls are gathered on the way.
 * The first error ends the translation with its line number, and no procedure is returned.
 */
#include "data/ScriptTranslator.h"

namespace {

enum class TokenKind { Space, Comment, Text, Number, Word, Mark };

// The text is a view into the source, which must outlive the tokens. The line is the one where the
// token starts, counted from 1.
struct Token {
    TokenKind kind;
    QStringView text;
    int line;
};

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_' || c == u'$';
}

// Digits count here but not in `isWordStart`, so `a1` is a word while `1a` is taken as a number.
bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

/// Splits the source into tokens; fails on a text or a comment that does not end. A template text in
/// backquotes is not part of the language, since its `${...}` would hide code from the brace count.
TResult<std::vector<Token>> tokenize(QStringView source)
{
    std::vector<Token> tokens;
    int line = 1;
    qsizetype at = 0;
    const qsizetype size = source.size();
    const auto fail = [&](const QString& what) {
        return TFailure{QStringLiteral("строка %1: %2").arg(line).arg(what)};
    };
    while (at < size) {
        const qsizetype start = at;
        const int startLine = line;
        const QChar c = source[at];
        // Every branch below either fails or moves `at` forward, so the loop ends. Spaces and
        // comments become tokens too, because the body is copied with them.
        TokenKind kind = TokenKind::Mark;
        if (c.isSpace()) {
            kind = TokenKind::Space;
            // The comparison adds 1 for a line break and 0 for any other space.
            while (at < size && source[at].isSpace())
                line += source[at++] == u'\n';
        } else if (c == u'/' && at + 1 < size && source[at + 1] == u'/') {
            kind = TokenKind::Comment;
            // The line break stays outside the comment and is counted with the space that follows.
            while (at < size && source[at] != u'\n')
                ++at;
        } else if (c == u'/' && at + 1 < size && source[at + 1] == u'*') {
            kind = TokenKind::Comment;
            const qsizetype end = source.indexOf(u"*/", at + 2);
            if (end < 0)
                return fail(QStringLiteral("комментарий не закрыт"));
            line += int(source.mid(at, end + 2 - at).count(u'\n'));
            at = end + 2;
        } else if (c == u'"' || c == u'\'') {
            kind = TokenKind::Text;
            ++at;
            // A backslash takes the next character with it, so the text `'a\'b'` does not end at
            // its middle quote. The step of two may pass the end, which is why the check after the
            // loop tests the size first.
            while (at < size && source[at] != c && source[at] != u'\n')
                at += source[at] == u'\\' ? 2 : 1;
            if (at >= size || source[at] != c)
                return fail(QStringLiteral("строка текста не закрыта"));
            ++at;
        } else if (c == u'`') {
            return fail(QStringLiteral("недопустимый знак `"));
        } else if (c.isDigit()) {
            kind = TokenKind::Number;
            // Letters, dots and the sign of an exponent stay in the number, so `0xFF` and `1.5e-3`
            // are one token each. The first character is a digit, so a sign has a character before
            // it to look at.
            while (at < size
                   && (isWordPart(source[at]) || source[at] == u'.'
                       || ((source[at] == u'+' || source[at] == u'-')
                           && (source[at - 1] == u'e' || source[at - 1] == u'E'))))
                ++at;
        } else if (isWordStart(c)) {
            kind = TokenKind::Word;
            while (at < size && isWordPart(source[at]))
                ++at;
        } else {
            ++at;
        }
        tokens.push_back({kind, source.mid(start, at - start), startLine});
    }
    return tokens;
}

// The words of JavaScript that may stand before a parenthesis without calling anything.
const QSet<QString> languageWords = {
    QStringLiteral("if"),     QStringLiteral("for"),      QStringLiteral("while"),
    QStringLiteral("switch"), QStringLiteral("catch"),    QStringLiteral("return"),
    QStringLiteral("typeof"), QStringLiteral("function"), QStringLiteral("with"),
    QStringLiteral("do"),     QStringLiteral("else"),     QStringLiteral("new"),
    QStringLiteral("delete"), QStringLiteral("void"),     QStringLiteral("in"),
    QStringLiteral("of"),     QStringLiteral("var"),      QStringLiteral("instanceof"),
    QStringLiteral("case"),   QStringLiteral("throw"),    QStringLiteral("yield"),
};

/// Walks the tokens, skipping space and comments.
class TTokenWalk
{
public:
    explicit TTokenWalk(const std::vector<Token>& tokens) : m_tokens(tokens) {}

    /// The index of the next token that means something, from `from` on; the end when there is none.
    size_t nextSignificant(size_t from) const
    {
        while (from < m_tokens.size()
               && (m_tokens[from].kind == TokenKind::Space || m_tokens[from].kind == TokenKind::Comment))
            ++from;
        return from;
    }

    bool is(size_t index, QStringView text) const
    {
        // An index past the end gives false, so callers may look ahead without testing for the
        // end.
        return index < m_tokens.size() && m_tokens[index].text == text;
    }
    bool isWord(size_t index) const
    {
        return index < m_tokens.size() && m_tokens[index].kind == TokenKind::Word;
    }

private:
    // Only a reference: the vector must outlive the walk.
    const std::vector<Token>& m_tokens;
};

} // namespace

TResult<std::vector<TScriptProcedure>> translateScript(const QString& source)
{
    auto tokenized = tokenize(source);
    if (!tokenized)
        return tokenized.failure();
    const std::vector<Token>& tokens = *tokenized;
    const TTokenWalk walk(tokens);
    std::vector<TScriptProcedure> procedures;
    size_t at = walk.nextSignificant(0);
    while (at < tokens.size()) {
        const int line = tokens[at].line;
        const auto fail = [&](const QString& what) {
            return TFailure{QStringLiteral("строка %1: %2").arg(line).arg(what)};
        };
        TScriptProcedure procedure;
        procedure.line = line;
        // Between procedures only a header may stand, so a loose `if (x)` fails here instead of
        // becoming a procedure named `if`.
        if (!walk.isWord(at) || languageWords.contains(tokens[at].text.toString()))
            return fail(QStringLiteral("ожидается заголовок процедуры"));
        procedure.name = tokens[at].text.toString();
        at = walk.nextSignificant(at + 1);
        if (!walk.is(at, u"("))
            return fail(QStringLiteral("ожидается ( после %1").arg(procedure.name));
        at = walk.nextSignificant(at + 1);
        // A comma leads back to the test for a word, anything else ends the list. For `f(a b)` the
        // loop stops at `b`, and the test for the closing parenthesis fails.
        while (walk.isWord(at)) {
            procedure.parameters.append(tokens[at].text.toString());
            at = walk.nextSignificant(at + 1);
            if (!walk.is(at, u","))
                break;
            at = walk.nextSignificant(at + 1);
        }
        if (!walk.is(at, u")"))
            return fail(QStringLiteral("ошибка в параметрах процедуры %1").arg(procedure.name));
        at = walk.nextSignificant(at + 1);
        if (!walk.is(at, u"{"))
            return fail(QStringLiteral("ожидается { после заголовка процедуры %1").arg(procedure.name));

        // The header's line breaks stay, so that the engine counts lines as the source does.
        QString function =
            QStringLiteral("(function %1(%2) {").arg(procedure.name, procedure.parameters.join(u", "));
        function += QString(tokens[at].line - line, u'\n');
        function += QStringLiteral("\"use strict\"; var %1;").arg(QLatin1String(scriptResultVariable));
        int depth = 1;
        // The last token that is neither space nor comment; the opening brace counts as the first
        // one.
        size_t previous = at;
        for (++at; at < tokens.size(); ++at) {
            const Token& token = tokens[at];
            const bool significant = token.kind != TokenKind::Space && token.kind != TokenKind::Comment;
            // A member, or the name of a property in an object literal, is no word of the language.
            const bool isMember = walk.is(previous, u".")
                                  || (walk.is(walk.nextSignificant(at + 1), u":")
                                      && (walk.is(previous, u"{") || walk.is(previous, u",")));
            // Only marks are counted, so a brace inside a text or a comment does not change the
            // depth.
            if (token.kind == TokenKind::Mark && token.text == u"{") {
                ++depth;
            } else if (token.kind == TokenKind::Mark && token.text == u"}" && --depth == 0) {
                // The closing brace is not copied, since the ending added below brings its own.
                // Inner braces lower the depth without reaching 0 and are copied as usual.
                break;
            }
            // `Result = 5` is renamed in any case of letters, while `a.result` and `{result: 1}`
            // keep their name. In `x ? result : 0` the word stands before a colon but after `?`,
            // so it is still renamed.
            if (token.kind == TokenKind::Word && !isMember
                && token.text.compare(u"result", Qt::CaseInsensitive) == 0) {
                function += QLatin1String(scriptResultVariable);
            } else if (token.kind == TokenKind::Word && !isMember
                       && token.text.compare(u"exit", Qt::CaseInsensitive) == 0) {
                // Leaves the procedure with the result set so far; `exit;` keeps its own
                // semicolon.
                function += QStringLiteral("return %1").arg(QLatin1String(scriptResultVariable));
            } else {
                // A word before a parenthesis is a call: `foo(1)` is noted, but `a.foo(1)` and
                // `while (x)` are not.
                if (token.kind == TokenKind::Word && !isMember && walk.is(walk.nextSignificant(at + 1), u"(")
                    && !languageWords.contains(token.text.toString()))
                    procedure.calls.insert(token.text.toString());
                function += token.text;
            }
            if (significant)
                previous = at;
        }
        // The tokens ran out before the body's brace was closed; the line reported is that of the
        // header.
        if (depth != 0)
            return fail(QStringLiteral("процедура %1 не закрыта }").arg(procedure.name));
        // The line break lets a last statement without a semicolon end by itself: after `result =
        // 5` a `return` on the same line would be a syntax error. A body that runs to its end so
        // returns the result variable.
        function += QStringLiteral("\nreturn %1; })").arg(QLatin1String(scriptResultVariable));
        procedure.function = std::move(function);
        procedures.push_back(std::move(procedure));
        // `at` still stands on the closing brace; the next header is sought after it.
        at = walk.nextSignificant(at + 1);
    }
    return procedures;
}
