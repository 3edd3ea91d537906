/*
 * Builds the binding's objects from the start elements of a scheme file. `AddToken` sorts an
 * element by its name, loads an object from its attributes and links it to the current element or
 * equipment object through raw pointers, while the binding's own lists hold the object itself. It
 * answers 1 for an element that it took and 0 for one that it skipped.
 */
#include "binding/BindAttributes.h"
#include "binding/TSchBind.h"

// The binding elements are read wherever they stand in the scheme file, and attach by file order rather
// than by nesting: to the last element and equipment object kept before them. Stored schemes are written
// that way, so an element that does not fit is skipped without a word and moves no cursor.

namespace {

enum class Token { Scheme, Sde, Tech, Meas, Time, Link, Script, Other };

// The match is exact and case-sensitive; any other name gives `Other`, which `AddToken` answers
// with 0.
Token tokenOf(QStringView name)
{
    static const struct {
        QLatin1String name;
        Token token;
    } tokens[] = {
        {QLatin1String("scheme"), Token::Scheme},   {QLatin1String("sdeobject"), Token::Sde},
        {QLatin1String("techobject"), Token::Tech}, {QLatin1String("meas"), Token::Meas},
        {QLatin1String("time"), Token::Time},       {QLatin1String("link"), Token::Link},
        {QLatin1String("script"), Token::Script},
    };
    for (const auto& [tokenName, token] : tokens)
        if (name == tokenName)
            return token;
    return Token::Other;
}

template <typename Object>
std::unique_ptr<Object> loaded(const TBindElement& element)
{
    auto object = std::make_unique<Object>();
    object->LoadAttributes(element);
    return object;
}

} // namespace

void TSchBind::LoadAttributes(const TBindElement& element)
{
    caption = BindAttributes::text(element, "caption");
    align.SetValue(BindAttributes::text(element, "align"));
    step.SetValue(BindAttributes::text(element, "step"));
    onload = BindAttributes::text(element, "onload");
    ontimer = BindAttributes::text(element, "ontimer");
    onclick = BindAttributes::text(element, "onclick");
    substation = BindAttributes::text(element, "substation");
    compiled = BindAttributes::flag(element, "compiled");
}

bool TSchBind::ReadsElement(QStringView name)
{
    return tokenOf(name) != Token::Other;
}

bool TSchBind::TakesText(QStringView name)
{
    return tokenOf(name) == Token::Script;
}

int TSchBind::AddToken(const TBindElement& element)
{
    switch (tokenOf(element.name)) {
    case Token::Meas: {
        if (!currentTech)
            return 0;
        auto m = loaded<TSchBindMeas>(element);
        // Tested before anything points to the object, so a dropped measurement is simply
        // destroyed on return.
        if (m->id == 0)
            return 0;
        m->tech = currentTech;
        currentTech->meas.append(m.get());
        // `currentTech->sde` needs no test: an equipment object gets its element before it becomes
        // current.
        if (m->isGroup)
            currentTech->sde->hasGroup = true;
        // Must be worked out before `m` is moved from. A shift stays empty, so the alignment
        // decides: "day" sends the measurement to `measAligned`, a missing attribute to `meas`.
        const bool live = m->align.value == TSchBindTimeAligns::Default && m->shift.empty;
        (live ? meas : measAligned).push_back(std::move(m));
        return 1;
    }
    case Token::Tech: {
        if (!currentSde)
            return 0;
        auto tech = loaded<TSchBindTech>(element);
        if (tech->rtid == 0)
            return 0;
        tech->sde = currentSde;
        currentSde->techs.append(tech.get());
        currentTech = tech.get();
        // The state measurement joins the binding's list but not `tech->meas`, so code that walks
        // or counts the equipment's measurements does not meet it.
        if (!tech->equip.isEmpty()) {
            // The equipment's own state comes from the server, under an id that it tells later.
            auto state = std::make_unique<TSchBindMeas>();
            state->tech = tech.get();
            tech->stateMeas = state.get();
            meas.push_back(std::move(state));
        }
        techs.push_back(std::move(tech));
        return 1;
    }
    case Token::Sde: {
        auto sde = loaded<TSchBindSde>(element);
        if (sde->rtid == 0)
            return 0;
        // `currentTech` stays as it is: a measurement or time read before the next equipment
        // object still joins the earlier one.
        currentSde = sde.get();
        sdes.push_back(std::move(sde));
        return 1;
    }
    case Token::Link: {
        if (!currentSde)
            return 0;
        auto link = loaded<TSchBindLink>(element);
        link->sde = currentSde;
        currentSde->links.append(link.get());
        links.push_back(std::move(link));
        return 1;
    }
    case Token::Time: {
        if (!currentTech)
            return 0;
        auto time = loaded<TSchBindTime>(element);
        time->tech = currentTech;
        currentTech->times.append(time.get());
        times.push_back(std::move(time));
        return 1;
    }
    case Token::Script:
        scripts.push_back(loaded<TSchBindScript>(element));
        return 1;
    // Fills the binding itself and creates no object; a further scheme element would overwrite
    // these values.
    case Token::Scheme:
        LoadAttributes(element);
        return 1;
    case Token::Other:
        break;
    }
    return 0;
}
