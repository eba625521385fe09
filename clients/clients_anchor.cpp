// The client dialogs arrive here.
