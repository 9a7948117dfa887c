#pragma once

#include "app/inspectors/KLDefaultPropertiesStore.h"
#include "app/inspectors/KLPropertiesPanel.h"

#include "InteractionTestSupport.h"

#include "shared/annotations/KLPropertiesManager.h"
#include "shared/interaction/KLAnnotationTool.h"
#include "shared/interaction/KLBaseEventHandler.h"

#include "platform/foundation/ClassRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace inspectorstest {

// Every test starts with the store of the program's factory defaults over
// the test's own user defaults.
class StoreInstalled
{
public:
    StoreInstalled() { KLPropertiesManager::setSharedPropertiesManager(std::make_shared<KLDefaultPropertiesStore>()); }
    ~StoreInstalled() { KLPropertiesManager::setSharedPropertiesManager(nullptr); }
};

template<typename Panel>
std::shared_ptr<Panel> makePanel(const QString &className)
{
    platform::Result<std::unique_ptr<KLPropertiesHandler>> made
        = platform::ClassRegistry<KLPropertiesHandler>::shared().create(className);
    if (!made.ok())
        return nullptr;
    return std::dynamic_pointer_cast<Panel>(std::shared_ptr<KLPropertiesHandler>(std::move(made).value()));
}

// A tool of the registered creator and panel, active in the fixture's session.
template<typename Panel>
std::shared_ptr<Panel> activateTool(interactiontest::SessionFixture &fixture, const QString &creatorClass,
                                    const QString &panelClass, const QString &actionId)
{
    std::shared_ptr<Panel> panel = makePanel<Panel>(panelClass);
    platform::Result<std::unique_ptr<KLBaseEventHandler>> creator
        = platform::ClassRegistry<KLBaseEventHandler>::shared().create(creatorClass);
    if (!panel || !creator.ok())
        return nullptr;
    std::shared_ptr<KLBaseEventHandler> handler(std::move(creator).value());
    fixture.session->activateTool(std::make_shared<KLAnnotationTool>(actionId, handler, panel));
    panel->setCreator(handler);
    return panel;
}

// A session whose selected object is bound to a new panel, the tool of the
// panel's action id active.
class BoundPanelFixture : public testing::Test
{
protected:
    // The panel of the class bound to the object, placed and selected; null
    // for a class not registered.
    template<typename Panel, typename Object>
    std::shared_ptr<Panel> bindToNew(const QString &panelClass, const QString &actionId, const std::shared_ptr<Object> &object)
    {
        auto panel = makePanel<Panel>(panelClass);
        if (!panel)
            return nullptr;
        fixture.session->activateTool(std::make_shared<KLAnnotationTool>(actionId, nullptr, panel));
        object->setToolId(actionId);
        fixture.place(object);
        fixture.select({ object });
        interactiontest::SessionFixture::endPass();
        return panel;
    }
    void undo()
    {
        interactiontest::SessionFixture::endPass();
        fixture.session->performUndo();
    }

    StoreInstalled store;
    interactiontest::SessionFixture fixture;
};

} // namespace inspectorstest
