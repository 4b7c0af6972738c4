#pragma once
// The process-wide holder of the import device controller. The holder is made
// on first use; the controller in it is made on first use for the owner given
// then (or the owner stored last), by the factory that the import layer
// installs, and lives until shut-down.
class IImportController;

struct ImportControllerFactory {
    // Makes the controller of the kind the system supports; null on failure.
    IImportController* (*create)(void* owner);
    // Destroys a controller made by `create`.
    void (*destroy)(IImportController* controller);
};

class ImportControllerHolder {
public:
    IImportController* GetController() const;
    void* GetOwner() const;

private:
    friend ImportControllerHolder* GetImportControllerHolder(void* owner);
    friend IImportController* GetImportController(void* owner);
    friend void ReleaseImportControllerHolder();

    IImportController* m_controller = nullptr;  // owned
    void* m_owner = nullptr;                     // not owned
};

// Installed by the import layer at start-up.
void SetImportControllerFactory(const ImportControllerFactory& factory);

// The holder, made on first use; a non-null owner replaces the stored owner.
ImportControllerHolder* GetImportControllerHolder(void* owner);

// The controller, made on first use for the owner (or the stored owner when
// null is given); null when no factory is installed or creation fails.
IImportController* GetImportController(void* owner);

// At shut-down: destroys the controller and empties the holder (no
// controller, no owner). The holder object itself lives on, so a pointer to
// it that another thread still holds stays valid; the next use starts
// afresh with a new controller.
void ReleaseImportControllerHolder();
