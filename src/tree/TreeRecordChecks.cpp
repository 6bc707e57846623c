/*
 * Forwards the entity lookup, so an override in the services counts here too.
 */
#include "tree/TreeRecordChecks.h"

#include "tree/TreeRecordServices.h"

QString TreeRecordChecks::EntityToLogicalRecordName(const QString& entity)
{
    return m_services.EntityToLogicalRecordName(entity);
}
