/*
 * Turns the model's refusals, ignored settings entries and number counts into translated sentences
 * for the window, each looked up by QCoreApplication::translate under one fixed context.
 * RefusalText picks one whole sentence for each refusal kind, main or extra side and ball count.
 * IgnoredNumbersText wraps either the raw settings entry or a RefusalText reason. CombinationsText
 * and NumbersSummaryText report counts taken from the model.
 */
#include "ui/common/NumbersText.h"

#include "ui/common/QtText.h"

#include <QCoreApplication>

namespace numbrio {

namespace {

QString Tr(const char* text) {
    // One fixed context, so every string here is looked up in the same place of the translation,
    // whichever code asks.
    return QCoreApplication::translate("numbrio::NumbersText", text);
}

} // namespace

QString RefusalText(const Lotto& game, const NumbersRefusal& refusal) {
    using Kind = NumbersRefusal::Kind;
    const QString title = ToQString(game.Name());
    // A whole sentence per case and count, so that a translation is free to order it.
    const bool one = refusal.balls == 1;
    // None yields an empty string, which callers can treat as nothing to show.
    switch (refusal.kind) {
    case Kind::None:
        return {};
    case Kind::RepeatsAllowed:
        return Tr("%1 may repeat a number within a line, so it takes no favourite or excluded numbers.").arg(title);
    case Kind::NoExtraNumbers:
        return Tr("%1 has no extra numbers.").arg(title);
    case Kind::OutOfRange:
        return (refusal.extra ? Tr("%1 extra numbers run from %2 to %3; %4 is not one of them.")
                              : Tr("%1 main numbers run from %2 to %3; %4 is not one of them."))
            .arg(title)
            .arg(refusal.lower)
            .arg(refusal.upper)
            .arg(refusal.number);
    case Kind::FavouriteAndExcluded:
        return (refusal.extra ? Tr("%1 extra number %2 cannot be both a favourite and excluded.")
                              : Tr("%1 main number %2 cannot be both a favourite and excluded."))
            .arg(title)
            .arg(refusal.number);
    // With 5 balls this gives "draws 5 main numbers, so at most 4 can be favourites". 1 and 2
    // balls have sentences of their own, so no count placeholder has to agree in number with its
    // noun.
    case Kind::TooManyFavourites:
        if (one) {
            return (refusal.extra ? Tr("%1 draws 1 extra number, so none can be a favourite.")
                                  : Tr("%1 draws 1 main number, so none can be a favourite."))
                .arg(title);
        }
        if (refusal.balls == 2) {
            return (refusal.extra ? Tr("%1 draws 2 extra numbers, so at most 1 can be a favourite.")
                                  : Tr("%1 draws 2 main numbers, so at most 1 can be a favourite."))
                .arg(title);
        }
        return (refusal.extra ? Tr("%1 draws %2 extra numbers, so at most %3 can be favourites.")
                              : Tr("%1 draws %2 main numbers, so at most %3 can be favourites."))
            .arg(title)
            .arg(refusal.balls)
            .arg(refusal.balls - 1);
    // Built in two halves, each with its own singular and plural. With 5 balls and 4 left it reads
    // "needs 5 main numbers; only 4 are left after your exclusions."
    case Kind::TooFewLeft: {
        const QString needs = one ? (refusal.extra ? Tr("%1 needs 1 extra number; ") : Tr("%1 needs 1 main number; "))
                                  : (refusal.extra ? Tr("%1 needs %2 extra numbers; ") : Tr("%1 needs %2 main numbers; "));
        const QString left = refusal.left == 1 ? Tr("only 1 is left after your exclusions.")
                                               : Tr("only %1 are left after your exclusions.").arg(refusal.left);
        // The one-ball template has only %1, so balls is filled in only when the template has a %2
        // for it.
        return (one ? needs.arg(title) : needs.arg(title).arg(refusal.balls)) + left;
    }
    }
    // Reached only by a kind value outside the cases above; it gives an empty string, as None
    // does.
    return {};
}

QString IgnoredNumbersText(const Lotto& game, const settings::StoredNumbers& stored) {
    using Ignored = settings::StoredNumbers::Ignored;
    if (stored.ignored == Ignored::No) {
        return {};
    }
    // NotAList quotes the settings entry as it was written; any other ignored state takes its
    // reason from the stored refusal.
    const QString why = stored.ignored == Ignored::NotAList
                            ? Tr("\"%1\" is not a list of favourite and excluded numbers.").arg(ToQString(stored.entry))
                            : RefusalText(game, stored.refusal);
    // The two-argument arg fills %1 and %2 in one pass, so a % sign inside the game name or the
    // reason is not taken as a placeholder.
    return Tr("Your numbers for %1 in the settings file are ignored: %2").arg(ToQString(game.Name()), why);
}

QString CombinationsText(const Lotto& game, const MyNumbers& numbers) {
    // The first count is what the player's numbers leave; the second is what the game allows with
    // no numbers at all.
    return Tr("Your lines now come from %1 of %2 combinations.")
        .arg(ToQString(GroupedThousands(CombinationsLeft(game, numbers))),
             ToQString(GroupedThousands(CombinationsOf(game))));
}

QString NumbersSummaryText(const MyNumbers& given) {
    // The counts come from the normalised copy, not from the lists as given.
    const MyNumbers numbers = given.Normalised();
    const std::size_t favourites = numbers.mainFavourites.size() + numbers.extraFavourites.size();
    const std::size_t excluded = numbers.mainExcluded.size() + numbers.extraExcluded.size();
    // Only the favourites phrase has a singular form; "%1 excluded" reads the same for any count.
    const QString favouritesText = favourites == 1 ? Tr("1 favourite") : Tr("%1 favourites").arg(favourites);
    const QString excludedText = Tr("%1 excluded").arg(excluded);
    if (favourites > 0 && excluded > 0) {
        return Tr("%1, %2").arg(favouritesText, excludedText);
    }
    // Either count alone gives its own phrase; both zero gives an empty string.
    return favourites > 0 ? favouritesText : excluded > 0 ? excludedText : QString();
}

} // namespace numbrio
