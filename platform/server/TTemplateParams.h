#pragma once

class CSiteDatabase;
class TCalculator;

/// Adds "_TemplateParams" to the calculator: for the names of an event template's places and their
/// values (one name and one value, or an array of each), the texts a journal shows, in the same order
/// (one text for one place). Equipment places take an equipment key, element places a log row's key; a
/// name or key that is not known gives an empty text.
void addTemplateFunctions(TCalculator& calculator, CSiteDatabase& db);
