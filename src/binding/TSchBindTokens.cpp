#include "binding/BindAttributes.h"
#include "binding/TSchBind.h"

#include <QXmlStreamReader>

// The binding elements are read wherever they stand in the scheme file, and attach by file order rather
// than by nesting: to the last element and equipment object kept before them. Stored schemes are written
// that way, so an element that does not fit is skipped without a word and moves no cursor.

namespace {

enum class Token { Scheme, Sde, Tech, Meas, Time, Link, Script, Other };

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
std::unique_ptr<Object> loaded(QXmlStreamReader& reader)
{
    auto object = std::make_unique<Object>();
    object->LoadAttributes(reader);
    return object;
}

} // namespace

void TSchBind::LoadAttributes(QXmlStreamReader& reader)
{
    caption = BindAttributes::text(reader, "caption");
    align.SetValue(BindAttributes::text(reader, "align"));
    step.SetValue(BindAttributes::text(reader, "step"));
    onload = BindAttributes::text(reader, "onload");
    ontimer = BindAttributes::text(reader, "ontimer");
    onclick = BindAttributes::text(reader, "onclick");
    substation = BindAttributes::text(reader, "substation");
    compiled = BindAttributes::flag(reader, "compiled");
}

int TSchBind::AddToken(QXmlStreamReader& reader)
{
    switch (tokenOf(reader.name())) {
    case Token::Meas: {
        if (!currentTech)
            return 0;
        auto m = loaded<TSchBindMeas>(reader);
        if (m->id == 0)
            return 0;
        m->tech = currentTech;
        currentTech->meas.append(m.get());
        if (m->isGroup)
            currentTech->sde->hasGroup = true;
        const bool live = m->align.value == TSchBindTimeAligns::Default && m->shift.empty;
        (live ? meas : measAligned).push_back(std::move(m));
        return 1;
    }
    case Token::Tech: {
        if (!currentSde)
            return 0;
        auto tech = loaded<TSchBindTech>(reader);
        if (tech->rtid == 0)
            return 0;
        tech->sde = currentSde;
        currentSde->techs.append(tech.get());
        currentTech = tech.get();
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
        auto sde = loaded<TSchBindSde>(reader);
        if (sde->rtid == 0)
            return 0;
        currentSde = sde.get();
        sdes.push_back(std::move(sde));
        return 1;
    }
    case Token::Link: {
        if (!currentSde)
            return 0;
        auto link = loaded<TSchBindLink>(reader);
        link->sde = currentSde;
        currentSde->links.append(link.get());
        links.push_back(std::move(link));
        return 1;
    }
    case Token::Time: {
        if (!currentTech)
            return 0;
        auto time = loaded<TSchBindTime>(reader);
        time->tech = currentTech;
        currentTech->times.append(time.get());
        times.push_back(std::move(time));
        return 1;
    }
    case Token::Script:
        scripts.push_back(loaded<TSchBindScript>(reader));
        return 1;
    case Token::Scheme:
        LoadAttributes(reader);
        return 1;
    case Token::Other:
        break;
    }
    return 0;
}
