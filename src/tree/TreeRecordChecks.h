#pragma once
// The record checks as the tree runs them: the dictionary's answers, with the entity's logical
// record taken from the tree's services.
#include "dictionary/DictionaryRecordChecks.h"

class TreeRecordServices;

class TreeRecordChecks : public DictionaryRecordChecks
{
public:
    TreeRecordChecks(clsDD_Dsp& dd, TreeRecordServices& services, bool certifier)
        : DictionaryRecordChecks(dd, certifier), m_services(services)
    {
    }
    QString EntityToLogicalRecordName(const QString& entity) override;

private:
    TreeRecordServices& m_services;
};
